#pragma once
// The drawable surface in pixels. Screen points have their origin at the
// bottom-left corner, y up; backends convert from top-left window coordinates.
//
// A change of size is announced at once, inside the resize() that made it:
// the engine passes it on to every woken behaviour (onScreenResize), so what
// fits itself to the screen does so before the next picture is drawn.

#include <algorithm>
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

    // The widest shape (width / height) the scenes lay their controls out
    // in; 0 for the whole screen. On a wider screen they keep to a centred
    // column of that shape, and so do the host's overlays (the banner).
    float contentAspect = 0;
    // That column in fractions of the screen: full height, centred.
    Rect contentColumn() const {
        const float w = static_cast<float>(width_), h = static_cast<float>(height_);
        if (!(contentAspect > 0) || w <= h * contentAspect) return {0, 0, 1, 1};
        const float frac = h * contentAspect / w;
        return {(1 - frac) * 0.5f, 0, frac, 1};
    }

    // Every label is drawn this much larger (the player's larger text);
    // each one with a fitWidth still keeps to it. Kept within 0.5 to 2.
    float textScale() const { return textScale_; }
    void setTextScale(float k) { textScale_ = k == k ? std::clamp(k, 0.5f, 2.0f) : 1.0f; }  // NaN: 1

private:
    float textScale_ = 1;
    int width_ = 540;
    int height_ = 960;
    std::function<void()> onChange_;
};

}  // namespace platform
