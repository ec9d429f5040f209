// The fish's contacts: walls score and turn it, obstacles, ceiling and floor end the round.

#include <cmath>

#include "foundation/names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/core/require.hpp"
#include "round/fish_motion.hpp"
#include "round/kontrola_ribe.hpp"

namespace zorvel {

using namespace platform;

void KontrolaRibe::wallTouch(bool leftWall) {
    progress += 1;
    anim->setBool("pticaLevo", leftWall);
    const float y = transform().position().y;
    // brzXosa still holds the speed chosen at the previous wall; the set-up
    // below picks the speed for the next one. The heading comes from the wall
    // itself: in a duel the other fish can knock this one round between walls,
    // and turning by the old heading would press it into the wall it touched.
    fish::turnAtWall(body(), std::abs(brzXosa), leftWall, y);
    if (leftWall)
        PodesiPreprekeLevo();
    else
        PodesiPreprekeDesno();
    if (!flags::PocetniDijalog::duel) {
        startSequence(leftWall ? pomocDesnoPrikazi() : pomocLevoPrikazi());
        ProgressTxt->setText(std::to_string(progress));
    }
    if (progress % 5 == 0) send(glavnaKamera.object(), msg::PromeniBojuPozadine, progress);
    playSound(sound::zid);
}

void KontrolaRibe::onCollisionEnter(const Contact& c) {
    const fish::Touch touch = fish::sortContact(c.otherName(), c.otherTag());
    if (const auto leftWall = fish::wallOf(touch)) {
        if (!KrajIgre) wallTouch(*leftWall);
    } else if (touch == fish::Touch::Obstacle) {
        fish::knockBack(body(), brzXosa, brzYosa);
        Krajigre();
    } else if (touch == fish::Touch::Ceiling) {
        Krajigre();
    } else if (touch == fish::Touch::Floor) {
        Krajigre();
        body().addForce({-2 * brzXosa, 1.4f * brzYosa, 0}, ForceMode::Impulse);
    }
}

void KontrolaRibe::Krajigre() {
    if (flags::PocetniDijalog::duel) {
        if (izgubio) return;
        izgubio = true;
        KrajIgre = true;
        send(find(names::KontrolaRibiica), msg::UpaliSmrt);
        anim->setBool("smrt", true);
        send(find(names::KontrolaPobednikaDuela), msg::IzgubioIgrac);
        startSequence(UgasiAnimacijuDuela());
        playSound(sound::smrt);
        return;
    }
    if (!flags::PocetniDijalog::obicnaIgra || KrajIgre) return;
    if (Obj coin = find(names::PomocClone)) destroy(coin);
    playSound(sound::smrt);
    KrajIgre = true;
    send(find(names::KontrolaRibiica), msg::UpaliSmrt);
    anim->setBool("smrt", true);
    PodesiPomociIScore();
    startSequence(UgasiAnimaciju());
}

Sequence KontrolaRibe::UgasiAnimaciju() {
    co_await Wait{1.5};
    need<CapsuleCollider>(gameObject()).setEnabled(false);
    send(find(names::Dijalozi), msg::KojiDijalog, 1);
}

Sequence KontrolaRibe::UgasiAnimacijuDuela() {
    co_await Wait{1.5};
    need<CapsuleCollider>(gameObject()).setEnabled(false);
}

}  // namespace zorvel
