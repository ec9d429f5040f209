/*
 * Turns a backend's events into the state the game asks about. beginFrame() replaces the frame's
 * presses, touches, keys and wheel, while held_ and position_ carry over from earlier frames;
 * pressAt(), releaseAt() and takeKey() then change that state for code running later in the frame.
 */
#include "platform/input/input.hpp"

#include <algorithm>

namespace platform {

bool Input::anyKeyNamed(std::string_view name) const {
    return std::find(keys_.begin(), keys_.end(), name) != keys_.end();
}

void Input::beginFrame(const InputFrame& f, int screenHeight) {
    // With a height of 960, y 100 from the top becomes 860.
    const auto flip = [screenHeight](Vec2 p) { return Vec2{p.x, static_cast<float>(screenHeight) - p.y}; };
    pressed_ = f.pointerPressed;
    released_ = f.pointerReleased;
    if (f.pointerPosition) position_ = flip(*f.pointerPosition);
    if (pressed_) held_ = true;
    // Applied after the press, so a tap within one frame ends not held.
    if (released_) held_ = false;
    touches_ = f.touches;
    for (auto& t : touches_) t.position = flip(t.position);
    keys_ = f.keysDown;
    wheel_ = f.wheel;
    touched_ = pressed_ || std::any_of(touches_.begin(), touches_.end(),
                                       [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

void Input::pressAt(Vec2 screenPoint) {
    pressed_ = true;
    held_ = true;
    position_ = screenPoint;
}

void Input::releaseAt(Vec2 screenPoint) {
    released_ = true;
    held_ = false;
    position_ = screenPoint;
}

bool Input::takeKey(std::string_view name) {
    const auto before = keys_.size();
    std::erase_if(keys_, [&](const std::string& k) { return k == name; });
    return keys_.size() != before;
}

}  // namespace platform
