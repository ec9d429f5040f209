/*
 * Turns the pads' A presses into input the game already understands: a player's key in a duel, a
 * press at the middle of the screen in a single-player round. That press spans two updates, with
 * pusti_ holding the release still owed.
 */
#include "duel/padovi_igraca.hpp"

#include "duel/duel_keys.hpp"
#include "foundation/names.hpp"
#include "foundation/shared_flags.hpp"
#include "dialogs/kontrola_dijaloga.hpp"
#include "dialogs/prikazan_dijalog.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/pad_keys.hpp"

namespace zorvel {

using namespace platform;

void PadoviIgraca::awake() { keepAcrossLoads(); }

void PadoviIgraca::update() {
    Input& in = input();
    // This stands before the scene check so that a press is let go even if the scene has changed
    // since.
    if (pusti_) {
        in.releaseAt(*pusti_);
        pusti_.reset();
    }
    if (engine().sceneName() != scene::glavna) return;
    const int dialog = prikazanDijalog(engine());
    if (flags::PocetniDijalog::duel) {
        if (dialog != KontrolaDijaloga::kDuel && dialog != KontrolaDijaloga::kDuelIgra) return;
        const bool endScreen = static_cast<bool>(find("KrajDuelDijalog"));
        for (int pad = 0; pad < 2; ++pad) {
            const std::string a = padKey(pad, "a");
            if (!in.keyDown(a) || (endScreen && pad == 0)) continue;
            // On the end screen the second pad's press is taken but no key replaces it, so it does
            // nothing there.
            in.takeKey(a);
            if (!endScreen) in.addKey(pad == 0 ? duel::kKeyIgrac1 : duel::kKeyIgrac2);
        }
        return;
    }
    if (dialog == -1 && flags::PocetniDijalog::obicnaIgra && padPressed(in, "a")) {
        const Vec2 middle{static_cast<float>(screen().width()) / 2, static_cast<float>(screen().height()) / 2};
        in.pressAt(middle);
        pusti_ = middle;
    }
}

}  // namespace zorvel
