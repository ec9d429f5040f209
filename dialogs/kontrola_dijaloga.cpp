/*
 * Shows one dialog by walking the list and activating only the entry whose index equals the
 * requested number; closing all of them passes -1, which no index equals.
 */
#include "dialogs/kontrola_dijaloga.hpp"

#include "foundation/messages.hpp"

namespace zorvel {

using namespace platform;

void KontrolaDijaloga::reflect(Reflect<KontrolaDijaloga>& r) {
    r.message(msg::KojiDijalog, &KontrolaDijaloga::KojiDijalog)
        .message(msg::UgasiSveDijaloge, &KontrolaDijaloga::UgasiSveDijaloge);
    r.field("dijalozi", &KontrolaDijaloga::dijalozi);
}

// An empty entry is skipped but keeps its place, so later numbers do not shift.
void KontrolaDijaloga::KojiDijalog(int broj) {
    // Index loop: a dialog's enable step may switch again.
    for (std::size_t i = 0; i < dijalozi.size(); ++i)
        if (GameObject* d = dijalozi[i].get()) d->setActive(static_cast<int>(i) == broj);
}

void KontrolaDijaloga::UgasiSveDijaloge() { KojiDijalog(-1); }

}  // namespace zorvel
