#pragma once
// Input, one frame at a time. A backend (window or script) fills an InputFrame
// in window pixels with y from the top, as touch screens count; Input turns it
// into screen points (origin bottom-left) for the game.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // screen point
};

// What happened since the previous frame, in window pixels (y from the top).
struct InputFrame {
    bool pointerPressed = false;
    bool pointerReleased = false;
    std::optional<Vec2> pointerPosition;  // last known position, if it moved or was pressed
    std::vector<Touch> touches;           // positions in window pixels here
    std::vector<std::string> keysDown;    // key names: "Escape", "Space", "R", "F11", …
    int wheel = 0;                        // mouse wheel notches, positive away from the user
};

class Input {
public:
    // Primary pointer (mouse button 0, or the first finger).
    bool pointerDown() const { return pressed_; }
    bool pointerUp() const { return released_; }
    bool pointerHeld() const { return held_; }
    // Mouse wheel notches this frame: positive turned away from the user (up a list).
    int wheel() const { return wheel_; }
    Vec2 pointerPosition() const { return position_; }

    const std::vector<Touch>& touches() const { return touches_; }
    // Behaviours ask for keys every frame, nearly always with none down.
    bool keyDown(std::string_view name) const { return !keys_.empty() && anyKeyNamed(name); }
    // The device's back key (Escape on a keyboard).
    bool backPressed() const { return keyDown("Escape"); }

    // The game's own press or release of the primary pointer at a screen
    // point, this frame: behaviours that run after it see it as the
    // pointer's (keyboard and pad focus acting through the button protocol).
    void pressAt(Vec2 screenPoint);
    void releaseAt(Vec2 screenPoint);
    // A key added to this frame, or taken out of it, for behaviours after.
    void addKey(std::string name) { keys_.push_back(std::move(name)); }
    bool takeKey(std::string_view name);
    // The frame's real pointer press or a finger down (not one made by pressAt).
    bool touchedThisFrame() const { return touched_; }

    // Engine side: the frame's events, with the screen height for the y flip.
    void beginFrame(const InputFrame& f, int screenHeight);

private:
    bool pressed_ = false, released_ = false, held_ = false, touched_ = false;
    int wheel_ = 0;
    Vec2 position_;
    std::vector<Touch> touches_;
    bool anyKeyNamed(std::string_view name) const;
    std::vector<std::string> keys_;
};

}  // namespace platform
