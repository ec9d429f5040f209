/*
 * Runs the player's fish from the scene's start through the flaps of a round, with the motion
 * itself left to the fish helpers. start holds the body still until launch frees it, called by
 * PodesiPrviPut or by the first PokreniIgraca. From then on update turns taps into flaps outside a
 * duel, and further PokreniIgraca calls flap as well. KrajIgre, set when the round ends, stops
 * both paths.
 */
#include "round/kontrola_ribe.hpp"

#include <algorithm>

#include "foundation/fish_table.hpp"
#include "foundation/names.hpp"
#include "foundation/store_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/core/require.hpp"
#include "round/fish_helpers.hpp"
#include "round/fish_motion.hpp"

namespace zorvel {

using namespace platform;

void KontrolaRibe::reflect(Reflect<KontrolaRibe>& r) {
    r.message(msg::PodesiPrviPut, &KontrolaRibe::PodesiPrviPut)
        .message(msg::PodesiIzaRibe, &KontrolaRibe::PodesiIzaRibe)
        .message(msg::PokreniIgraca, &KontrolaRibe::PokreniIgraca);
    r.field("Prepreke", &KontrolaRibe::Prepreke)
        .field("progres", &KontrolaRibe::progres)
        .field("mehurici", &KontrolaRibe::mehurici)
        .field("rep", &KontrolaRibe::rep)
        .field("glavnaKamera", &KontrolaRibe::glavnaKamera)
        .field("brzXosa", &KontrolaRibe::brzXosa)
        .field("brzYosa", &KontrolaRibe::brzYosa)
        .field("pocniIgru", &KontrolaRibe::pocniIgru)
        .field("anim", &KontrolaRibe::anim)
        .field("ProgressTxt", &KontrolaRibe::ProgressTxt)
        .field("score", &KontrolaRibe::score)
        .field("progress", &KontrolaRibe::progress)
        .field("pomoc", &KontrolaRibe::pomoc)
        .field("koliko", &KontrolaRibe::koliko)
        .field("rez", &KontrolaRibe::rez)
        .field("izgubio", &KontrolaRibe::izgubio)
        .field("prviPutIgramDuel", &KontrolaRibe::prviPutIgramDuel)
        .field("kojiMehuric", &KontrolaRibe::kojiMehuric)
        .field("tekstposleSkupljenogNovcica", &KontrolaRibe::tekstposleSkupljenogNovcica)
        .field("zadnjaPozNovcica", &KontrolaRibe::zadnjaPozNovcica)
        .field("uzmiNovcic", &KontrolaRibe::uzmiNovcic);
}

Rigidbody& KontrolaRibe::body() { return need<Rigidbody>(gameObject()); }

void KontrolaRibe::playSound(int number) { fish::playSoundIfPresent(engine(), number); }

void KontrolaRibe::awake() {
    send(find(names::Dijalozi), msg::KojiDijalog, 0);
    PodesiIzaRibe();
}

void KontrolaRibe::start() {
    KrajIgre = false;
    ProgressTxt->setText(std::to_string(progress));
    // Overwrites whatever the fields held: a flight opens at 3 sideways and a flap pushes 5 up.
    brzXosa = 3;
    brzYosa = 5;
    body().setKinematic(true);
    anim->setBool("Idle", true);
}

void KontrolaRibe::PodesiIzaRibe() {
    const int kind = fish::entry(fish::chosen(store())).bubbleTemplate;
    // mehurici has three entries, so the table's number is clamped: 5 would give entry 2, and -1
    // entry 0.
    kojiMehuric = mehurici[static_cast<std::size_t>(std::clamp(kind, 0, 2))];
}

void KontrolaRibe::PodesiPrviPut() {
    izgubio = false;
    progres->setActive(true);
    // update flaps on no tap until this is set, and outside a duel Krajigre ignores a death until
    // obicnaIgra is.
    pocniIgru = true;
    flags::PocetniDijalog::obicnaIgra = true;
    launch();
    send(find(names::Dijalozi), msg::UgasiSveDijaloge);
    playSound(sound::zamah);
}

void KontrolaRibe::launch() {
    // No push, so the fish sets off level; pticaLevo true goes with flight to the right, as after
    // the left wall.
    fish::launch(body(), *anim, {{brzXosa, 0, 0}, std::nullopt, "pticaLevo", true});
    Trag();
}

void KontrolaRibe::flap() { fish::flap(body(), brzYosa); }

void KontrolaRibe::Trag() { fish::startTrail(*this, fish::kPlayerTrail, kojiMehuric, rep); }

void KontrolaRibe::update() {
    if (!flags::PocetniDijalog::duel && input().pointerDown()) {
        rez = RaycastFunct(input().pointerPosition());
        if (!KrajIgre && pocniIgru) {
            anim->setBool("Idle", false);
            flap();
            playSound(sound::zamah);
            // A bubble clears emituj when it is enabled, so a flap right after another adds no
            // second trail.
            if (flags::DestroyEffect::emituj) Trag();
        }
    }
    // Developer keys.
    if (input().keyDown("R")) loadScene(scene::glavna);
    if (input().keyDown("N")) PokreniIgraca();
    if (input().keyDown("M"))
        if (Obj cpu = find(names::CPURiba)) send(cpu, msg::PokreniRibu);
}

void KontrolaRibe::PokreniIgraca() {
    if (prviPutIgramDuel && !KrajIgre) {
        send(find(names::Dijalozi), msg::KojiDijalog, 3);
        // Cleared before the send to the opponent, which calls back into this method: the nested
        // call must find the flag false and take the flap path, or it would launch and send all
        // over again.
        prviPutIgramDuel = false;
        launch();
        // The opponent's start answers with a flap of ours, inside this send.
        if (flags::PocetniDijalog::duel) send(find(names::CPURiba), msg::PokreniRibu);
        playSound(sound::zamah);
        return;
    }
    if (KrajIgre) return;
    flap();
    if (flags::DestroyEffect::emituj) Trag();
    playSound(sound::zamah);
}

std::string KontrolaRibe::RaycastFunct(Vec2 screenPoint) {
    Ray ray = glavnaKamera->screenPointToRay(screenPoint);
    // Looks 30 units deep; a miss, or a hit without an object, gives an empty name.
    auto hit = physics().raycast(ray.origin, ray.direction, 30.0f);
    return hit && hit->object ? hit->object->name() : std::string();
}

}  // namespace zorvel
