/*
 * Gathers SDL events into one InputFrame at a time. beginFrame clears what belongs to a single
 * frame, handle adds events to it, and finishFrame turns the tracked fingers into touches, so the
 * three must run in that order. Fingers outlive frames in fingers_, their flags deciding the phase
 * reported and when they are dropped. Beside the touches runs a single primary pointer, held by
 * either the mouse or one finger, never both.
 */
#include "platform/sdl/sdl_input.hpp"

#include <algorithm>

namespace platform {

void SdlInput::setSizes(int windowW, int windowH, int drawableW, int drawableH) {
    // Sizes of at least 1 keep positions usable while a window has no area. 1080 drawable pixels
    // over 540 window units give a scale of 2.
    drawW_ = std::max(1, drawableW);
    drawH_ = std::max(1, drawableH);
    scaleX_ = windowW > 0 ? static_cast<float>(drawW_) / static_cast<float>(windowW) : 1.0f;
    scaleY_ = windowH > 0 ? static_cast<float>(drawH_) / static_cast<float>(windowH) : 1.0f;
}

// Skips contacts that are already over, since a finger that went up stays listed for reporting and
// SDL may use its id again for a new touch.
SdlInput::Finger* SdlInput::find(SDL_FingerID id) {
    for (Finger& f : fingers_)
        if (f.sdlId == id && !f.ended && !f.canceled && !f.endNextFrame) return &f;
    return nullptr;
}

// Takes the smallest number not in use: with 0 and 2 listed, the next finger gets 1. Ended fingers
// still listed keep theirs, so two touches in a frame can't share an id.
int SdlInput::freeId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
        if (!used) return id;
    }
}

// SDL gives finger positions as fractions of the window, so 0.5 across 1080 pixels is 540; mouse
// positions come in window units and need the scale instead.
Vec2 SdlInput::fingerPos(float nx, float ny) const {
    return {nx * static_cast<float>(drawW_), ny * static_cast<float>(drawH_)};
}

Vec2 SdlInput::mousePos(int x, int y) const {
    return {static_cast<float>(x) * scaleX_, static_cast<float>(y) * scaleY_};
}

void SdlInput::beginFrame() {
    frame_.pointerPressed = false;
    frame_.pointerReleased = false;
    frame_.pointerPosition.reset();
    frame_.touches.clear();
    frame_.keysDown.clear();
    frame_.wheel = 0;
    // Finished fingers go before the loop below marks new ones as ended. The other way round, a
    // quick tap would be erased without its Ended being reported.
    std::erase_if(fingers_, [](const Finger& f) { return f.ended || f.canceled; });
    for (Finger& f : fingers_) {
        f.began = f.moved = false;
        if (f.endNextFrame) {
            f.endNextFrame = false;
            f.ended = true;
        }
    }
}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (primaryIsFinger_) break;
            mouseHeld_ = true;
            frame_.pointerPressed = true;
            frame_.pointerPosition = mousePos(e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // A release counts only after a press taken here; one whose press was ignored, or
            // already released by cancelAll, adds nothing.
            if (!mouseHeld_) break;
            mouseHeld_ = false;
            frame_.pointerReleased = true;
            frame_.pointerPosition = mousePos(e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || primaryIsFinger_) break;
            frame_.pointerPosition = mousePos(e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN: {
            Finger f;
            f.sdlId = e.tfinger.fingerId;
            f.id = freeId();
            f.pos = fingerPos(e.tfinger.x, e.tfinger.y);
            f.began = true;
            fingers_.push_back(f);
            // The pointer is claimed only on touching down. When the primary finger lifts, others
            // still down do not inherit it.
            if (!primaryIsFinger_ && !mouseHeld_) {
                primaryIsFinger_ = true;
                primaryFinger_ = f.sdlId;
                frame_.pointerPressed = true;
                frame_.pointerPosition = f.pos;
            }
            break;
        }
        case SDL_FINGERMOTION:
            if (Finger* f = find(e.tfinger.fingerId)) {
                f->pos = fingerPos(e.tfinger.x, e.tfinger.y);
                f->moved = true;
                if (primaryIsFinger_ && primaryFinger_ == f->sdlId) frame_.pointerPosition = f->pos;
            }
            break;
        case SDL_FINGERUP:
            if (Finger* f = find(e.tfinger.fingerId)) {
                f->pos = fingerPos(e.tfinger.x, e.tfinger.y);
                // Report Began this frame and Ended the next, so the game sees both.
                if (f->began)
                    f->endNextFrame = true;
                else
                    f->ended = true;
                // The pointer's release is not put off like the touch's end: a tap within one
                // frame sets both pointerPressed and pointerReleased.
                if (primaryIsFinger_ && primaryFinger_ == f->sdlId) {
                    primaryIsFinger_ = false;
                    frame_.pointerReleased = true;
                    frame_.pointerPosition = f->pos;
                }
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports negated values, so the sign is turned back. Several events
            // in a frame add up.
            frame_.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_TAB && (e.key.keysym.mod & KMOD_SHIFT) != 0)
                frame_.keysDown.emplace_back("ShiftTab");  // the focus steps back
            else if (const char* name = SDL_GetKeyName(e.key.keysym.sym); name && *name)
                frame_.keysDown.emplace_back(name);
            break;
        case SDL_WINDOWEVENT:
            // The engine holds the game on a focus loss; as keys, recordings keep it.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                cancelAll();
                frame_.keysDown.emplace_back("FocusLost");
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                frame_.keysDown.emplace_back("FocusGained");
            }
            break;
        default:
            break;
    }
}

void SdlInput::cancelAll() {
    for (Finger& f : fingers_) {
        // An end already recorded for this frame stands; the rest become Canceled, and a postponed
        // end is dropped with them. Later motion or release events for these fingers then find no
        // match.
        if (f.ended) continue;
        f.canceled = true;
        f.endNextFrame = false;
    }
    if (primaryIsFinger_ || mouseHeld_) frame_.pointerReleased = true;
    primaryIsFinger_ = false;
    mouseHeld_ = false;
}

InputFrame& SdlInput::finishFrame() {
    frame_.touches.clear();
    for (const Finger& f : fingers_) {
        // The first flag that holds wins: a finger that came down and moved in one frame reports
        // Began, at its latest position.
        TouchPhase ph = f.canceled ? TouchPhase::Canceled
                        : f.ended  ? TouchPhase::Ended
                        : f.began  ? TouchPhase::Began
                        : f.moved  ? TouchPhase::Moved
                                   : TouchPhase::Stationary;
        frame_.touches.push_back({f.id, ph, f.pos});
    }
    return frame_;
}

}  // namespace platform
