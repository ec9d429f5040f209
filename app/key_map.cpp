#include "app/key_map.hpp"

#include <algorithm>

#include "foundation/shared_flags.hpp"

namespace app {

void applyKeyMap(platform::InputFrame& input) {
    if (input.keysDown.empty()) return;
    const bool flap = std::find(input.keysDown.begin(), input.keysDown.end(), kFlapKey) != input.keysDown.end();
    if (flap && !zorvel::flags::PocetniDijalog::duel) input.pointerPressed = input.pointerReleased = true;
}

}  // namespace app
