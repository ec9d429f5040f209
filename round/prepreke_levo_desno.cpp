#include "round/prepreke_levo_desno.hpp"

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

void PreprekeLevoDesno::kolikoPreprekaDesno(int n) {
    brojPreprekaDesno = n;
    if (flags::PocetniDijalog::duel) {
        duelLayout();
        return;
    }
    NapraviNizDesno();
    UgasiPreprekeLevo();  // the wall just touched, with the layout it showed
    startSequence(PDesno());
}

void PreprekeLevoDesno::kolikoPreprekaLevo(int n) {
    if (flags::PocetniDijalog::duel) {
        brojPreprekaDesno = n;  // one count for both walls in a duel
        duelLayout();
        return;
    }
    brojPreprekaLevo = n;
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
