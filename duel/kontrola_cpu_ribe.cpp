/*
 * Flies the duel's computer fish without input. PokreniRibu launches it, wall contacts turn it and
 * repeat the search for the largest gap, and the first left wall sets moze, which lets update
 * begin deciding. Each decision combines the gap's band, the fish's height zone and max into a
 * flap and the pause before a later decision. A deadly contact reports the loss once and stops the
 * decisions through krajIgre.
 */
#include "duel/kontrola_cpu_ribe.hpp"

#include "foundation/names.hpp"
#include "foundation/self_calls.hpp"
#include "platform/engine/engine.hpp"
#include "platform/core/require.hpp"
#include "round/fish_motion.hpp"

namespace zorvel {

using namespace platform;

void KontrolaCPURibe::reflect(Reflect<KontrolaCPURibe>& r) {
    r.message(msg::PokreniRibu, &KontrolaCPURibe::PokreniRibu)
        .message(msg::PreprekeAktivne, &KontrolaCPURibe::PreprekeAktivne)
        .message(msg::povecajBrzinu, &KontrolaCPURibe::povecajBrzinu)
        .message(msg::PodesiIzaRibeIgrac2, &KontrolaCPURibe::PodesiIzaRibeIgrac2)
        .message(self::PokreniOpet, &KontrolaCPURibe::PokreniOpet)
        .message("PokreniKadjeDole", &KontrolaCPURibe::PokreniKadjeDole)
        .message(self::Kombinacija2, &KontrolaCPURibe::Kombinacija2)
        .message("PokreniMaloKasnijekadjeGore", &KontrolaCPURibe::PokreniMaloKasnijekadjeGore);
    r.field("rep", &KontrolaCPURibe::rep)
        .field("anim", &KontrolaCPURibe::anim)
        .field("brzXosa", &KontrolaCPURibe::brzXosa)
        .field("brzYosa", &KontrolaCPURibe::brzYosa)
        .field("izgubio", &KontrolaCPURibe::izgubio)
        .field("aktivnePrepreke", &KontrolaCPURibe::aktivnePrepreke)
        .field("prviIndeks_pravi", &KontrolaCPURibe::prviIndeks_pravi)
        .field("max", &KontrolaCPURibe::max)
        .field("moze", &KontrolaCPURibe::moze)
        .field("korak", &KontrolaCPURibe::korak)
        .field("vreme", &KontrolaCPURibe::vreme);
}

Rigidbody& KontrolaCPURibe::body() { return need<Rigidbody>(gameObject()); }

void KontrolaCPURibe::awake() {
    korak = 0.95f;
    vreme = 0;
    moze = false;
}

void KontrolaCPURibe::start() {
    prviIndeks_pravi = 0;
    max = 0;
    krajIgre = false;
    anim->setBool("pticaLevo", false);
    anim->speed = 0;
    brzXosa = 3;
    brzYosa = 6;
    body().setKinematic(true);
}

void KontrolaCPURibe::PreprekeAktivne(int count) { aktivnePrepreke = count; }

// Clearing the velocity first makes every flap start from rest; otherwise impulses would pile up
// on the current rise or fall.
void KontrolaCPURibe::flapWith(float y) {
    Rigidbody& rb = body();
    rb.setVelocity({0, 0, 0});
    rb.addForce({brzXosa, y, 0}, ForceMode::Impulse);
}

void KontrolaCPURibe::PokreniRibu() {
    izgubio = false;
    // The horizontal value is negated, so with start's 3 and 6 the fish leaves at -3, towards the
    // left wall. brzXosa itself stays 3 until a bounce, so a flap before moze is set would push it
    // the other way.
    fish::launch(body(), *anim, {{0, 0, 0}, Vec3{-brzXosa, brzYosa, 0}, "pticaLevo", false});
    Trag();
    VratiNajvecuRupu();
}

void KontrolaCPURibe::VratiNajvecuRupu() {
    // The last choice goes in as the starting point, so max from one search is the length a later
    // search has to beat.
    cpu::Gap gap{prviIndeks_pravi, max};
    cpu::findLargestGap(flags::PreprekeLevoDesno::prepreke.get(), gap);
    prviIndeks_pravi = gap.prviIndeks_pravi;
    max = gap.max;
}

void KontrolaCPURibe::update() {
    if (krajIgre || !moze) return;
    if (vreme >= time().time()) return;
    // Counts on from the previous due time, using the pause chosen by the previous decision. With
    // vreme 10, a frame of 0.02 s and korak 0.95, the next decision is due after 10.97; the new
    // korak counts only from that one.
    vreme = vreme + time().deltaTime() + korak;
    const cpu::Decision d = cpu::decide(cpu::bandOf(prviIndeks_pravi), cpu::zoneOf(transform().position().y), max, brzYosa);
    korak = d.korak;
    log(d.line);
    flapWith(d.flapY);
}

void KontrolaCPURibe::onCollisionEnter(const Contact& c) {
    const fish::Touch touch = fish::sortContact(c.otherName(), c.otherTag());
    if (const auto leftWall = fish::wallOf(touch)) bounce(*leftWall);
    if (fish::deadly(touch)) Krajigre();
}

// Off a wall by an impulse of 3, its own way of turning.
void KontrolaCPURibe::bounce(bool leftWall) {
    brzXosa = leftWall ? 3 : -3;
    anim->setBool("pticaLevo", leftWall);
    body().addForce({brzXosa, 0, 0}, ForceMode::Impulse);
    VratiNajvecuRupu();
    if (!leftWall) return;
    // The decision clock starts at the first left wall, on the game clock, so
    // the first decisions do not catch up on the time since launch frame by frame.
    if (!moze) vreme = time().time();
    moze = true;
}

void KontrolaCPURibe::Krajigre() {
    // A fish may touch several deadly things; only the first contact is reported until PokreniRibu
    // clears izgubio.
    if (izgubio) return;
    izgubio = true;
    send(find(names::KontrolaPobednikaDuela), msg::IzgubioCPU);
    krajIgre = true;
    anim->speed = 0;
}

// Corrects the height by zone and target slot, then schedules itself again, so one call keeps the
// chain going until krajIgre. High up it pushes down with -3, low down it pushes up with 6, except
// that slot 8 gives brzYosa in both. In the middle zone slots 0 to 3 get 6 and slots 4 to 7 get
// brzYosa.
void KontrolaCPURibe::PokreniOpet() {
    if (krajIgre) return;
    const cpu::Zone zone = cpu::zoneOf(transform().position().y);
    const int slot = prviIndeks_pravi;
    if (zone == cpu::Zone::Upper || zone == cpu::Zone::Lower) {
        if (slot == 8) {
            flapWith(brzYosa);
        } else if (zone == cpu::Zone::Upper) {
            flapWith(-3);
            log("Gore Sam");
        } else {
            flapWith(6);
            log("Dole Sam");
        }
        invoke(self::PokreniOpet, 0.9);
    } else if (slot <= 3) {
        flapWith(6);
        log("Sredina Sam ");
        invoke(self::PokreniOpet, 0.9);
    } else if (slot <= 7) {
        flapWith(brzYosa);
        invoke(self::PokreniOpet, 0.9);
    } else if (slot == 8) {
        // For slot 8 in the middle a random pick varies the flight: a flap now, a downward flap
        // after 0.3 s through Kombinacija2, or a flap with a new check only 0.1 s later.
        switch (random().range(1, 4)) {
            case 1:
                flapWith(brzYosa);
                invoke(self::PokreniOpet, 0.9);
                break;
            case 2:
                invoke(self::Kombinacija2, 0.3);
                break;
            default:
                PokreniKadjeDole();
                break;
        }
    } else {
        flapWith(3);
        invoke(self::PokreniOpet, 0.9);
    }
    if (flags::DestroyEffect1::emituj1) Trag();
}

void KontrolaCPURibe::PokreniKadjeDole() {
    flapWith(6);
    invoke(self::PokreniOpet, 0.1);
}

void KontrolaCPURibe::Kombinacija2() {
    flapWith(-3);
    PokreniOpet();
}

void KontrolaCPURibe::PokreniMaloKasnijekadjeGore() {
    flapWith(-3);
    PokreniOpet();
}

void KontrolaCPURibe::Trag() { fish::startTrail(*this, fish::kComputerTrail, mehurici, rep); }

}  // namespace zorvel
