/*
 * Rewrites one frame's input in place, turning the flap key into a pointer tap.
 */
#include "app/key_map.hpp"

#include <algorithm>

#include "foundation/shared_flags.hpp"
#include "menus/fokus_menija.hpp"

namespace app {

void applyKeyMap(platform::Engine& engine, platform::InputFrame& input) {
    if (input.keysDown.empty()) return;
    const bool flap = std::find(input.keysDown.begin(), input.keysDown.end(), kFlapKey) != input.keysDown.end();
    if (!flap || zorvel::flags::PocetniDijalog::duel) return;
    const platform::Obj focus = engine.find("Fokus");
    const auto* ring = focus ? focus->get<zorvel::FokusMenija>() : nullptr;
    if (ring && ring->prstenPrikazan()) return;
    // Both edges go into the same frame, so no later frame has to end the tap.
    input.pointerPressed = input.pointerReleased = true;
}

}  // namespace app
