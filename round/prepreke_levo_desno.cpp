#include "round/prepreke_levo_desno.hpp"

#include <algorithm>
#include <string>

#include "foundation/names.hpp"

namespace zorvel {

using namespace platform;

void PreprekeLevoDesno::reflect(Reflect<PreprekeLevoDesno>& r) {
    r.message(msg::kolikoPreprekaDesno, &PreprekeLevoDesno::kolikoPreprekaDesno)
        .message(msg::kolikoPreprekaLevo, &PreprekeLevoDesno::kolikoPreprekaLevo);
    r.field("preprekeDesno", &PreprekeLevoDesno::preprekeDesno)
        .field("preprekeLevo", &PreprekeLevoDesno::preprekeLevo)
        .field("lista", &PreprekeLevoDesno::lista)
        .field("brojPreprekaDesno", &PreprekeLevoDesno::brojPreprekaDesno)
        .field("brojPreprekaLevo", &PreprekeLevoDesno::brojPreprekaLevo)
        .field("upaljeno", &PreprekeLevoDesno::upaljeno)
        .field("brojPrikazanihUDuelu", &PreprekeLevoDesno::brojPrikazanihUDuelu);
}

// The table outlives the scene but the obstacles start the load back in
// their walls, so nothing is out.
void PreprekeLevoDesno::awake() { Nuluj_Niz(); }

void PreprekeLevoDesno::Nuluj_Niz() { prepreke.get().fill(0); }

// The count comes in a message: more than the wall holds (or fewer than none)
// is cut to what there is, never walked past the wall's list.
int PreprekeLevoDesno::naZidu(int n, std::size_t naZidu, std::string_view poruka) const {
    const int most = static_cast<int>(std::min(naZidu, flags::SlotTable{}.size()));
    const int kept = std::clamp(n, 0, most);
    if (kept != n)
        log("PreprekeLevoDesno: " + std::string(poruka) + " " + std::to_string(n) + " is out of range, " +
            std::to_string(kept) + " shown (the wall has " + std::to_string(most) + ")");
    return kept;
}

int PreprekeLevoDesno::naObaZida() const { return static_cast<int>(std::min(preprekeDesno.size(), preprekeLevo.size())); }

void PreprekeLevoDesno::kolikoPreprekaDesno(int n) {
    const bool duel = flags::PocetniDijalog::duel;
    brojPreprekaDesno = naZidu(n, duel ? static_cast<std::size_t>(naObaZida()) : preprekeDesno.size(), msg::kolikoPreprekaDesno.name);
    if (duel) {
        duelLayout();
        return;
    }
    NapraviNizDesno();
    UgasiPreprekeLevo();  // the wall just touched, with the layout it showed
    startSequence(PDesno());
}

void PreprekeLevoDesno::kolikoPreprekaLevo(int n) {
    if (flags::PocetniDijalog::duel) {
        // one count for both walls in a duel
        brojPreprekaDesno = naZidu(n, static_cast<std::size_t>(naObaZida()), msg::kolikoPreprekaLevo.name);
        duelLayout();
        return;
    }
    brojPreprekaLevo = naZidu(n, preprekeLevo.size(), msg::kolikoPreprekaLevo.name);
    NapraviNizLevo();
    UgasiPreprekeDesno();
    startSequence(PLevo());
}

// Both sequences wake in the same frame, the hide first: the old layout goes
// in, the slots are re-drawn, the new one comes out.
void PreprekeLevoDesno::duelLayout() {
    if (upaljeno) startSequence(UgasiPrepreke());
    startSequence(PrikaziPrepreke());
}

Sequence PreprekeLevoDesno::PDesno() {
    co_await Wait{0.15};
    PrikaziPreprekuDesno();
}

Sequence PreprekeLevoDesno::PLevo() {
    co_await Wait{0.15};
    PrikaziPreprekuLevo();
}

Sequence PreprekeLevoDesno::PrikaziPrepreke() {
    co_await Wait{0.2};
    PrikaziPreprekuLevoiDesno();
}

Sequence PreprekeLevoDesno::UgasiPrepreke() {
    co_await Wait{0.2};
    UgasiPreprekeLevoiDesno();
}

}  // namespace zorvel
