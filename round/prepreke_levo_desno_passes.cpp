// The shuffles that draw a layout and the passes that slide it out and back.

#include <algorithm>
#include <string_view>

#include "platform/anim/animation.hpp"
#include "platform/engine/engine.hpp"
#include "platform/core/require.hpp"
#include "round/prepreke_levo_desno.hpp"

namespace zorvel {

using namespace platform;

namespace {

constexpr std::string_view kVaniDesno = "prepreka";
constexpr std::string_view kNazadDesno = "preprekaNazad";
constexpr std::string_view kVaniLevo = "preprekaLevo";
constexpr std::string_view kNazadLevo = "preprekaLevoNazad";

// Always from the clip's start: one stopped midway by the other slide would
// otherwise resume where it stopped.
void pusti(const Obj& prepreka, std::string_view clip) {
    Animation& a = need<Animation>(prepreka);
    Animation::State* s = a.state(clip);
    if (!s) throw NoneError("\"" + prepreka->name() + "\" has no clip " + std::string(clip));
    s->speed = 1;
    s->setNormalizedTime(0);
    a.play(clip);
}

}  // namespace

// The first n entries become a uniformly random order of 0 … n-1; the rest
// of the table keeps what it held.
void PreprekeLevoDesno::shuffle(std::size_t n, flags::SlotTable& into) {
    n = std::min(n, into.size());
    for (std::size_t i = 0; i < n; ++i) lista.push_back(static_cast<int>(i));
    for (std::size_t j = 0; j < n; ++j) {
        const int r = random().range(0, static_cast<int>(lista.size()));
        into[j] = lista[static_cast<std::size_t>(r)];
        lista.erase(lista.begin() + r);
    }
}

void PreprekeLevoDesno::NapraviNizDesno() { shuffle(preprekeDesno.size(), nizindekasaDesno.get()); }
void PreprekeLevoDesno::NapraviNizLevo() { shuffle(preprekeLevo.size(), nizindekasaLevo.get()); }
// The duel takes its slots from the right wall and uses each on both.
void PreprekeLevoDesno::NapraviNizZaDuel() { shuffle(preprekeDesno.size(), nizindekasaDuel.get()); }

namespace {
// The tables are process-wide flags a script may set, so a slot outside the
// walls is skipped rather than indexed.
template <class Step>
void walk(ProcessFlag<int>& prviIndeks, int count, const flags::SlotTable& niz, std::size_t slots, Step step) {
    prviIndeks = 0;
    const int n = std::clamp(count, 0, static_cast<int>(niz.size()));
    for (int i = 0; i < n; ++i) {
        const int k = niz[static_cast<std::size_t>(prviIndeks.get())];
        if (k >= 0 && static_cast<std::size_t>(k) < slots) step(static_cast<std::size_t>(k));
        prviIndeks.get() += 1;
    }
}
}  // namespace

void PreprekeLevoDesno::PrikaziPreprekuDesno() {
    walk(prviIndeks, brojPreprekaDesno, nizindekasaDesno, preprekeDesno.size(), [&](std::size_t k) { pusti(preprekeDesno[k], kVaniDesno); });
}

void PreprekeLevoDesno::UgasiPreprekeDesno() {
    walk(prviIndeks, brojPreprekaDesno, nizindekasaDesno, preprekeDesno.size(), [&](std::size_t k) { pusti(preprekeDesno[k], kNazadDesno); });
}

void PreprekeLevoDesno::PrikaziPreprekuLevo() {
    walk(prviIndeks, brojPreprekaLevo, nizindekasaLevo, preprekeLevo.size(), [&](std::size_t k) { pusti(preprekeLevo[k], kVaniLevo); });
}

void PreprekeLevoDesno::UgasiPreprekeLevo() {
    walk(prviIndeks, brojPreprekaLevo, nizindekasaLevo, preprekeLevo.size(), [&](std::size_t k) { pusti(preprekeLevo[k], kNazadLevo); });
}

void PreprekeLevoDesno::PrikaziPreprekuLevoiDesno() {
    walk(prviIndeks, brojPreprekaDesno, nizindekasaDuel, std::min(prepreke.get().size(), static_cast<std::size_t>(naObaZida())), [&](std::size_t k) {
        pusti(preprekeDesno[k], kVaniDesno);
        pusti(preprekeLevo[k], kVaniLevo);
        prepreke[k] = 1;
    });
    brojPrikazanihUDuelu = brojPreprekaDesno;
    upaljeno = true;
}

// The table is cleared as the old layout goes in; the show that follows in
// the same frame marks the new slots, so it always holds exactly what is out.
void PreprekeLevoDesno::UgasiPreprekeLevoiDesno() {
    Nuluj_Niz();
    walk(prviIndeks, brojPrikazanihUDuelu, nizindekasaDuel, static_cast<std::size_t>(naObaZida()), [&](std::size_t k) {
        pusti(preprekeDesno[k], kNazadDesno);
        pusti(preprekeLevo[k], kNazadLevo);
    });
    upaljeno = false;
    NapraviNizZaDuel();
}

}  // namespace zorvel
