#pragma once
// The drawable surface in pixels. Screen points have their origin at the
// bottom-left corner, y up; backends convert from top-left window coordinates.

namespace platform {

class Screen {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    void resize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }

private:
    int width_ = 540;
    int height_ = 960;
};

}  // namespace platform
