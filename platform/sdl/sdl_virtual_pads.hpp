#pragma once
// A window script's pad presses played through SDL's virtual gamepads, so
// they travel the real pad path (hot-plug, GameController events): pad N is
// the N-th virtual pad, attached on its first use (which plugs it in, as a
// hand would, mid-round if need be). A press goes down once the pad is known
// to SDL and comes up the frame after.

#include <SDL.h>

#include <deque>
#include <string>
#include <vector>

namespace platform {

class SdlVirtualPads {
public:
    SdlVirtualPads() = default;
    ~SdlVirtualPads();
    SdlVirtualPads(const SdlVirtualPads&) = delete;
    SdlVirtualPads& operator=(const SdlVirtualPads&) = delete;

    // Takes the pad keys out of a frame's keys, to be played from the next frame.
    void take(std::vector<std::string>& keys);
    // Before the frame's events are read: releases, presses and attachments due.
    void step();

private:
    struct Press {
        int pad = 0;
        SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
    };
    std::deque<Press> queue_;
    std::vector<SDL_Joystick*> pads_;
    std::vector<int> attachedAt_;  // the step that attached each, for the one-step wait
    std::vector<Press> down_;
    int steps_ = 0;
};

}  // namespace platform
