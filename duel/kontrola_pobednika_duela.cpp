/*
 * Decides who won a duel game from the two loss messages. The loser's time is noted at once; 0.2 s
 * later kraj stops the survivor and gives it a time one second later. When both poruka flags are
 * down, update compares the times once, Podesi adds any win to the store, and UpaliDijalog raises
 * dialog 2 and tells it the result. Meanwhile Podesipoziciju takes the survivor out of play.
 */
#include "duel/kontrola_pobednika_duela.hpp"

#include <cmath>
#include <limits>

#include "foundation/names.hpp"
#include "foundation/shared_flags.hpp"
#include "foundation/store_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/core/require.hpp"

namespace zorvel {

using namespace platform;

namespace duel {

// Losses that round to the same second compare as equal, so 11.8 and 12.3 both give 12; 12.5 also
// gives 12, while 13.5 gives 14.
float wholeSeconds(double realtime) {
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<float>(std::nearbyint(realtime));
}

int readWins(int stored) { return stored < 0 ? 0 : stored; }

int addWins(int stored, int won) {
    // Summed in a wider type so that a total past the int limit is held at the limit and does not
    // overflow.
    const long long sum = static_cast<long long>(readWins(stored)) + won;
    return sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

}  // namespace duel

namespace {
constexpr const char* kNereseno = "nereseno";
}

void KontrolaPobednikaDuela::reflect(Reflect<KontrolaPobednikaDuela>& r) {
    r.message(msg::IzgubioCPU, &KontrolaPobednikaDuela::IzgubioCPU)
        .message(msg::IzgubioIgrac, &KontrolaPobednikaDuela::IzgubioIgrac);
    r.field("igrac1", &KontrolaPobednikaDuela::igrac1)
        .field("igrac2", &KontrolaPobednikaDuela::igrac2)
        .field("porukaIzgubioCPU", &KontrolaPobednikaDuela::porukaIzgubioCPU)
        .field("porukaIzgubioIgrac", &KontrolaPobednikaDuela::porukaIzgubioIgrac)
        .field("uporediRezultate", &KontrolaPobednikaDuela::uporediRezultate)
        .field("brojPobedaIgrac", &KontrolaPobednikaDuela::brojPobedaIgrac)
        .field("brojPobedaCPU", &KontrolaPobednikaDuela::brojPobedaCPU)
        .field("vremePlayer", &KontrolaPobednikaDuela::vremePlayer)
        .field("vremeCPU", &KontrolaPobednikaDuela::vremeCPU)
        .field("pobednik", &KontrolaPobednikaDuela::pobednik);
}

// The survivor can no longer touch anything, so it cannot die as well.
void KontrolaPobednikaDuela::untouchable(Obj& fish) {
    for (Collider* c : fish->getAll<Collider>()) c->setEnabled(false);
}

void KontrolaPobednikaDuela::park(Obj& fish) {
    need<Rigidbody>(fish).setKinematic(true);
    fish->transform().setPosition({0, 0, 0});
}

void KontrolaPobednikaDuela::IzgubioCPU() { izgubio(Strana::CPU); }

void KontrolaPobednikaDuela::IzgubioIgrac() { izgubio(Strana::Igrac); }

// Ishod's members refer to this object's fields, so assignments through a const Ishod change the
// flags and times themselves.
KontrolaPobednikaDuela::Ishod KontrolaPobednikaDuela::ishod(Strana gubitnik) {
    if (gubitnik == Strana::CPU) return {porukaIzgubioCPU, vremeCPU, porukaIzgubioIgrac, vremePlayer, igrac1};
    return {porukaIzgubioIgrac, vremePlayer, porukaIzgubioCPU, vremeCPU, igrac2};
}

// The loser's first message takes its time and shields the survivor; every
// one of them, 0.2 s later, ends the survivor's flight and dates it a second later.
void KontrolaPobednikaDuela::izgubio(Strana gubitnik) {
    const Ishod i = ishod(gubitnik);
    if (i.porukaGubitnika) {
        i.porukaGubitnika = false;
        i.vremeGubitnika = duel::wholeSeconds(time().realtimeSinceStartup());
        untouchable(i.preziveli);
    }
    startSequence(kraj(gubitnik));
}

Sequence KontrolaPobednikaDuela::kraj(Strana gubitnik) {
    co_await Wait{0.2};
    const Ishod i = ishod(gubitnik);
    if (gubitnik == Strana::CPU) {
        flags::KontrolaRibe::KrajIgre = true;
        log("PObedio Igrac 1");
    } else {
        flags::KontrolaCPURibe2Igraca::krajIgre = true;
    }
    i.porukaPobednika = false;
    // A loss timed at 12 gives the survivor 13, enough to win the comparison in Podesi.
    i.vremePobednika = i.vremeGubitnika + 1;
    startSequence(Podesipoziciju(gubitnik));
}

Sequence KontrolaPobednikaDuela::Podesipoziciju(Strana gubitnik) {
    co_await Wait{0.2};
    // The wait lets update settle pobednik first; a draw has no survivor, so neither fish is
    // parked.
    if (pobednik != kNereseno) park(ishod(gubitnik).preziveli);
}

void KontrolaPobednikaDuela::update() {
    // If both sides report within the 0.2 s, both flags are already down and their own times are
    // compared, which is how a draw can arise.
    if (porukaIzgubioCPU || porukaIzgubioIgrac || !uporediRezultate) return;
    uporediRezultate = false;
    Podesi();
}

void KontrolaPobednikaDuela::Podesi() {
    if (vremeCPU > vremePlayer) {
        brojPobedaCPU += 1;
        pobednik = "cpu";
    } else if (vremePlayer > vremeCPU) {
        brojPobedaIgrac += 1;
        pobednik = "igrac";
    } else {
        pobednik = kNereseno;
    }
    if (pobednik != kNereseno) {
        const int igrac = store().getInt(keys::BrojPobedaIgrac);
        const int cpu = store().getInt(keys::BrojPobedaCPU);
        // The totals must be stored before dialog 2 opens, because DuelDijalog paints its stars
        // from them.
        store().setInt(keys::BrojPobedaIgrac, duel::addWins(igrac, brojPobedaIgrac));
        store().setInt(keys::BrojPobedaCPU, duel::addWins(cpu, brojPobedaCPU));
    }
    startSequence(UpaliDijalog());
}

Sequence KontrolaPobednikaDuela::UpaliDijalog() {
    co_await Wait{0.2};
    // The dialog has to open first: after a draw at 0 to 0 its onEnable shows the opponent
    // chooser, and the result message then hides it.
    send(find(names::Dijalozi), msg::KojiDijalog, 2);
    send(find(names::DuelDijalog), msg::PobednikIgreuDuelu, pobednik);
}

}  // namespace zorvel
