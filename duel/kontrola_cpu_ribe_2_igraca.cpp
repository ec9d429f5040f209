/*
 * Runs the second player's fish from launch to death. awake picks the fish, shows its parts and
 * chooses its bubble; the first PokreniRibu launches it and later ones flap. A flap switches
 * gravitacija off, a release or player key in update switches it on, and fixedUpdate applies the
 * upward pull while it is on. Walls turn the fish; deadly contacts go through Krajigre, which
 * reports the loss and swaps in the dead pose.
 */
#include "duel/kontrola_cpu_ribe_2_igraca.hpp"

#include "duel/duel_fish_numbers.hpp"
#include "duel/duel_keys.hpp"
#include "foundation/fish_table.hpp"
#include "foundation/names.hpp"
#include "foundation/store_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/core/require.hpp"
#include "platform/render/renderer.hpp"
#include "round/fish_helpers.hpp"
#include "round/fish_motion.hpp"

namespace zorvel {

using namespace platform;

namespace {
// A scene table entry, or none when the index is outside it.
Obj entry(const std::vector<Obj>& table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return {};
    return table[static_cast<std::size_t>(index)];
}
// Missing art is skipped: entry gives an empty Obj for an index outside the table, such as the -1
// made from fish number 0.
void show(const std::vector<Obj>& table, int index, bool on) {
    if (Obj o = entry(table, index)) o->setActive(on);
}
}  // namespace

void KontrolaCPURibe2Igraca::reflect(Reflect<KontrolaCPURibe2Igraca>& r) {
    r.message(msg::PokreniRibu, &KontrolaCPURibe2Igraca::PokreniRibu)
        .message(msg::povecajBrzinu, &KontrolaCPURibe2Igraca::povecajBrzinu)
        .message(msg::PodesiIzaRibeIgrac2, &KontrolaCPURibe2Igraca::PodesiIzaRibeIgrac2);
    r.field("rep", &KontrolaCPURibe2Igraca::rep)
        .field("anim", &KontrolaCPURibe2Igraca::anim)
        .field("brzXosa", &KontrolaCPURibe2Igraca::brzXosa)
        .field("brzYosa", &KontrolaCPURibe2Igraca::brzYosa)
        .field("povecanje", &KontrolaCPURibe2Igraca::povecanje)
        .field("izgubio", &KontrolaCPURibe2Igraca::izgubio)
        .field("PrviPutIgram", &KontrolaCPURibe2Igraca::PrviPutIgram)
        .field("gravitacija", &KontrolaCPURibe2Igraca::gravitacija)
        .field("kojaRibica", &KontrolaCPURibe2Igraca::kojaRibica)
        .field("kojiMehuric", &KontrolaCPURibe2Igraca::kojiMehuric);
}

Rigidbody& KontrolaCPURibe2Igraca::body() { return need<Rigidbody>(gameObject()); }

void KontrolaCPURibe2Igraca::awake() {
    kojaRibica = duel::neighbourFish(fish::chosen(store()));
    store().setInt(keys::RibicazaDuel, kojaRibica);
    show(Ribice, kojaRibica - 1, true);
    show(Peraja, kojaRibica - 1, true);
    PodesiIzaRibeIgrac2();
}

void KontrolaCPURibe2Igraca::PodesiIzaRibeIgrac2() {
    const int k = fish::entry(kojaRibica).bubbleTemplate;
    // A negative template number becomes a huge size_t and fails the same bound check, leaving
    // kojiMehuric empty.
    kojiMehuric = static_cast<std::size_t>(k) < mehurici.size() ? mehurici[static_cast<std::size_t>(k)] : PrefabRef{};
}

void KontrolaCPURibe2Igraca::start() {
    krajIgre = false;
    anim->setBool("IdleCPU", true);
    brzXosa = -3;
    brzYosa = kPush;
    body().setKinematic(true);
}

void KontrolaCPURibe2Igraca::fixedUpdate() {
    if (gravitacija) body().addForce({0, kPull, 0}, ForceMode::Force);
}

void KontrolaCPURibe2Igraca::update() {
    // A player's key is a tap, a press and a release at once: like the release
    // of a finger, either player's brings the pull back.
    if (input().pointerUp() || input().keyDown(kPullKey) || input().keyDown(duel::kKeyIgrac1) || input().keyDown(duel::kKeyIgrac2))
        gravitacija = true;
}

void KontrolaCPURibe2Igraca::PokreniRibu() {
    if (krajIgre) return;
    if (PrviPutIgram) {
        prviStart();
        return;
    }
    flap();
}

void KontrolaCPURibe2Igraca::prviStart() {
    fish::playSoundIfPresent(engine(), sound::zamah);
    gravitacija = false;
    izgubio = false;
    // Has to be cleared before PokreniIgraca is sent: the first fish answers with PokreniRibu,
    // which must now flap and not launch a second time.
    PrviPutIgram = false;
    fish::launch(body(), *anim, {{brzXosa, 0, 0}, std::nullopt, "ribaIgrac2", true});
    // The first player's fish starts too, and its start answers with a flap of ours.
    if (flags::PocetniDijalog::duel) send(find(names::SveRibe), msg::PokreniIgraca);
    Trag();
}

void KontrolaCPURibe2Igraca::flap() {
    log(" " + std::to_string(static_cast<int>(brzYosa)));
    gravitacija = false;
    // The sign turns the push downwards: with kPush 4 the flap gets -4.
    fish::flap(body(), -brzYosa);
    if (flags::DestroyEffect1::emituj1) Trag();
    fish::playSoundIfPresent(engine(), sound::zamah);
}

// Only stores the increase; the speed changes at the next wall, where "treciput" gives 3 + 0.75 =
// 3.75. An unknown stage keeps the old increase.
void KontrolaCPURibe2Igraca::povecajBrzinu(const std::string& stage) {
    if (stage == "prviput") povecanje = 0.25f;
    else if (stage == "drugiput") povecanje = 0.5f;
    else if (stage == "treciput") povecanje = 0.75f;
    else if (stage == "cetvrtiput") povecanje = 1.0f;
}

void KontrolaCPURibe2Igraca::wallTurn(bool leftWall) {
    fish::playSoundIfPresent(engine(), sound::zid);
    // The flag is true while heading left, as at the launch, so a left wall clears it.
    anim->setBool("ribaIgrac2", !leftWall);
    brzXosa = fish::turnAtWall(body(), 3 + povecanje, leftWall, transform().position().y);
    log(leftWall ? "LEVI ZID" : "DESNI ZID");
}

// A wall never reaches the deadly check. The ceiling case replaces the velocity outright: with
// brzXosa -3 and brzYosa 4 it becomes -6 across and -5.6 down.
void KontrolaCPURibe2Igraca::onCollisionEnter(const Contact& c) {
    log(c.otherName());
    const fish::Touch touch = fish::sortContact(c.otherName(), c.otherTag());
    if (const auto leftWall = fish::wallOf(touch)) {
        if (!krajIgre) wallTurn(*leftWall);
        return;
    }
    // Its world is mirrored: the ceiling throws it down, the floor just ends it.
    if (touch == fish::Touch::Ceiling) body().setVelocity({2 * brzXosa, -1.4f * brzYosa, 0});
    if (touch == fish::Touch::Obstacle) fish::knockBack(body(), brzXosa, brzYosa);
    if (touch == fish::Touch::Ceiling || touch == fish::Touch::Obstacle) gravitacija = true;
    if (fish::deadly(touch)) Krajigre();
}

void KontrolaCPURibe2Igraca::Krajigre() {
    // izgubio rather than krajIgre marks a loss already sent, because KontrolaPobednikaDuela also
    // raises krajIgre when this fish is the survivor.
    if (izgubio) return;
    fish::playSoundIfPresent(engine(), sound::smrt);
    izgubio = true;
    send(find(names::KontrolaPobednikaDuela), msg::IzgubioCPU);
    krajIgre = true;
    UpaliSmrt();
    anim->setBool("smrt1", true);
    gravitacija = true;  // the dead fish drifts up
}

// Hides the living parts first; the fish table is then read only for a valid number. The 0.3 blend
// moves each colour channel toward white: 0.5 becomes 0.5 + 0.3 × 0.5 = 0.65.
void KontrolaCPURibe2Igraca::UpaliSmrt() {
    show(Ribice, kojaRibica - 1, false);
    show(Peraja, kojaRibica - 1, false);
    if (!fish::valid(kojaRibica)) return;
    const fish::Entry& e = fish::entry(kojaRibica);
    show(Mrtve, e.deathPose, true);
    // The pose is drawn in greys: it takes the fish's own colour, paled.
    if (Obj pose = entry(Mrtve, e.deathPose))
        if (auto* r = pose->get<Renderer>()) r->material().color = lerp(Color::hex(e.look.main), Color{1, 1, 1, 1}, 0.3f);
}

void KontrolaCPURibe2Igraca::Trag() { fish::startTrail(*this, fish::kSecondPlayerTrail, kojiMehuric, rep); }

}  // namespace zorvel
