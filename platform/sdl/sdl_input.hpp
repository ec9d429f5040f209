#pragma once
// SDL events to InputFrames. Positions are drawable pixels with y from the top.
// The left mouse button is the primary pointer; so is the first finger down
// while nothing else holds it. SDL's mouse events synthesised from touches
// are ignored, so a tap counts once.

#include <SDL.h>

#include <vector>

#include "platform/input/input.hpp"

namespace platform {

class SdlInput {
public:
    // Window (logical) size and drawable size, for high-DPI scaling.
    void setSizes(int windowW, int windowH, int drawableW, int drawableH);

    // Starts a frame: forgets touches that ended or were canceled last frame.
    void beginFrame();
    void handle(const SDL_Event& e);
    // Fingers down and up again since the last frame; the focus has gone.
    void cancelAll();
    // The frame's events, with a touch for every finger still known.
    InputFrame& finishFrame();

private:
    struct Finger {
        SDL_FingerID sdlId = 0;
        int id = 0;
        Vec2 pos;
        bool began = false, moved = false, ended = false, canceled = false;
        bool endNextFrame = false;  // went down and up within one frame
    };
    Finger* find(SDL_FingerID id);
    int freeId() const;
    Vec2 fingerPos(float nx, float ny) const;
    Vec2 mousePos(int x, int y) const;

    std::vector<Finger> fingers_;
    InputFrame frame_;
    bool mouseHeld_ = false;
    bool primaryIsFinger_ = false;
    SDL_FingerID primaryFinger_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    int drawW_ = 540, drawH_ = 960;
};

}  // namespace platform
