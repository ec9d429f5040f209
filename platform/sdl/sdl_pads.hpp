#pragma once
// Gamepads through SDL's GameController API, plugged in and out at any time.
// Each pad connected takes the lowest free number from 0 and keeps it until
// it is unplugged; its buttons reach the frame as pad keys (pad_keys.hpp),
// the left stick as the D-pad's. Each plug and unplug says one log line.

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/input/pad_keys.hpp"

namespace platform {

class SdlPads {
public:
    explicit SdlPads(Log& log) : log_(log) {}
    ~SdlPads();
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;

    // Takes the controller events among a frame's; pad keys go to `keys`.
    void handle(const SDL_Event& e, std::vector<std::string>& keys);
    int connected() const;

private:
    struct Slot {
        SDL_GameController* pad = nullptr;
        SDL_JoystickID id = -1;
        int stickX = 0, stickY = 0;  // -1, 0 or 1: where the left stick points
    };
    int slotOf(SDL_JoystickID id) const;
    Log& log_;
    std::array<Slot, kMaxPads> slots_{};
};

}  // namespace platform
