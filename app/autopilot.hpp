#pragma once
// `--autopilot` in a window: the built-in pilot flies every round the player
// starts, until the player taps during a flight and takes over. It works on
// each frame's input before the engine sees it, so a test drives it headless
// the same way the window does.

#include "platform/engine/engine.hpp"
#include "pilot/pilot.hpp"

namespace app {

class Autopilot {
public:
    explicit Autopilot(bool on);

    // Adds the pilot's tap to `input` while it flies; a tap of the player's
    // own during a flight ends the piloting for good and is played as the
    // player's. Menu taps and duels are left to the player.
    void steer(platform::Engine& e, platform::InputFrame& input);
    bool on() const { return on_; }

private:
    zorvel::Pilot pilot_;
    bool on_;
};

}  // namespace app
