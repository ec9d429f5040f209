/*
 * Turns the pilot's decisions into taps written into the frame's input. The first press during a
 * flight clears on_, which nothing here sets again.
 */
#include "app/autopilot.hpp"

#include "foundation/shared_flags.hpp"
#include "scenes/pilot_geometry.hpp"

namespace app {

Autopilot::Autopilot(bool on) : pilot_(scenes::pilotGeometry()), on_(on) {}

void Autopilot::steer(platform::Engine& e, platform::InputFrame& input) {
    if (!on_ || zorvel::flags::PocetniDijalog::duel || !pilot_.flying(e)) return;
    if (input.pointerPressed) {
        on_ = false;
        e.log().info("autopilot: the player takes over");
        return;
    }
    if (pilot_.decide(e)) {
        // Press and release in one frame make a whole tap, so no finger stays down into later
        // frames.
        input.pointerPressed = input.pointerReleased = true;
        // The middle of the screen: nothing there but the playfield.
        input.pointerPosition = platform::Vec2{static_cast<float>(e.screen().width()) / 2,
                                               static_cast<float>(e.screen().height()) / 2};
    }
}

}  // namespace app
