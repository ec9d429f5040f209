#pragma once
// The drawable surface in pixels. Screen points have their origin at the
// bottom-left corner, y up; backends convert from top-left window coordinates.
//
// A change of size is announced at once, inside the resize() that made it:
// the engine passes it on to every woken behaviour (onScreenResize), so what
// fits itself to the screen does so before the next picture is drawn.

#include <functional>

#include "platform/core/math.hpp"

namespace platform {

// The largest screen side a run may ask for (--screen, resize, a recording):
// a 4K screen fits, and a screenshot's supersampled surface stays a few
// hundred megabytes at most.
inline constexpr int kMaxScreenSide = 4096;

class Screen {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    // Sizes below one pixel become one. Resizing to the same size is no change.
    void resize(int w, int h) {
        w = w > 0 ? w : 1;
        h = h > 0 ? h : 1;
        if (w == width_ && h == height_) return;
        width_ = w;
        height_ = h;
        if (onChange_) onChange_();
    }
    void setChangeHandler(std::function<void()> fn) { onChange_ = std::move(fn); }

    // What pixels that no camera's viewport covers are cleared to.
    Color letterbox = Color::hex(0x000000);

private:
    int width_ = 540;
    int height_ = 960;
    std::function<void()> onChange_;
};

}  // namespace platform
