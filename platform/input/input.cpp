#include "platform/input/input.hpp"

#include <algorithm>

namespace platform {

bool Input::anyKeyNamed(std::string_view name) const {
    return std::find(keys_.begin(), keys_.end(), name) != keys_.end();
}

void Input::beginFrame(const InputFrame& f, int screenHeight) {
    const auto flip = [screenHeight](Vec2 p) { return Vec2{p.x, static_cast<float>(screenHeight) - p.y}; };
    pressed_ = f.pointerPressed;
    released_ = f.pointerReleased;
    if (f.pointerPosition) position_ = flip(*f.pointerPosition);
    if (pressed_) held_ = true;
    if (released_) held_ = false;
    touches_ = f.touches;
    for (auto& t : touches_) t.position = flip(t.position);
    keys_ = f.keysDown;
    wheel_ = f.wheel;
}

}  // namespace platform
