/*
 * Lights the small stars from the stored wins at the moment the dialog is enabled.
 */
#include "duel/duel_igra_dijalog.hpp"

#include "duel/duel_dijalog.hpp"

namespace zorvel {

using namespace platform;

void DuelIgraDijalog::reflect(Reflect<DuelIgraDijalog>& r) {
    r.field("zvezdiceIgrac1", &DuelIgraDijalog::zvezdiceIgrac1).field("zvezdiceIgrac2", &DuelIgraDijalog::zvezdiceIgrac2);
}

void DuelIgraDijalog::onEnable() {
    const DuelWins w = readDuelWins(store());
    for (int i = 0; i < 3; ++i) {
        // Star i is lit while i is below the count: 2 wins light stars 0 and 1.
        if (Obj s = zvezdiceIgrac1[static_cast<std::size_t>(i)]) s->setActive(i < w.igrac);
        if (Obj s = zvezdiceIgrac2[static_cast<std::size_t>(i)]) s->setActive(i < w.cpu);
    }
}

}  // namespace zorvel
