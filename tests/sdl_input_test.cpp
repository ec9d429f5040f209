// SDL events to input frames: fingers, the primary pointer, keys, high-DPI scaling.

#include <gtest/gtest.h>

#include "platform/sdl/sdl_input.hpp"

using platform::SdlInput;
using platform::TouchPhase;

namespace {

// Touch positions are fractions of the window, 0 to 1, unlike the mouse's whole window
// coordinates. The event starts zeroed, so unset fields are defined.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// A left button event; which tells a real mouse from the one SDL makes up for a touch.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

}  // namespace

TEST(SdlInput, FingersGoThroughTheirPhasesAndDriveThePointer) {
    SdlInput in;
    // Window size first, then drawable size; the ratio between them scales the mouse.
    in.setSizes(540, 960, 1080, 1920);  // a 2× high-DPI screen

    in.beginFrame();
    in.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    // finishFrame() gives a reference, so a frame's checks are made before the next beginFrame().
    auto& f1 = in.finishFrame();
    ASSERT_EQ(f1.touches.size(), 1u);
    // SDL's own ids, 77 and 12 here, become small numbers in order of arrival, 0 and 1.
    EXPECT_EQ(f1.touches[0].fingerId, 0);
    EXPECT_EQ(f1.touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(f1.touches[0].position.x, 540);
    // 0.25 of 1920, counted from the top; from the bottom it would be 1440.
    EXPECT_FLOAT_EQ(f1.touches[0].position.y, 480);
    EXPECT_TRUE(f1.pointerPressed);

    in.beginFrame();  // held, not moved
    in.handle(finger(SDL_FINGERDOWN, 12, 0.1f, 0.1f));  // a second finger: not the pointer
    auto& f2 = in.finishFrame();
    ASSERT_EQ(f2.touches.size(), 2u);
    EXPECT_EQ(f2.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(f2.touches[1].fingerId, 1);
    EXPECT_FALSE(f2.pointerPressed);

    in.beginFrame();
    in.handle(finger(SDL_FINGERMOTION, 77, 0.6f, 0.25f));
    in.handle(finger(SDL_FINGERUP, 12, 0.1f, 0.1f));
    auto& f3 = in.finishFrame();
    EXPECT_EQ(f3.touches[0].phase, TouchPhase::Moved);
    // A lifted finger is still listed in the frame it ends, and drops out in the next.
    EXPECT_EQ(f3.touches[1].phase, TouchPhase::Ended);
    ASSERT_TRUE(f3.pointerPosition.has_value());
    EXPECT_FLOAT_EQ(f3.pointerPosition->x, 648);
    // The pointer belongs to the first finger, so lifting the second releases nothing.
    EXPECT_FALSE(f3.pointerReleased);

    in.beginFrame();  // the ended finger is gone; losing focus cancels the rest
    in.cancelAll();
    auto& f4 = in.finishFrame();
    ASSERT_EQ(f4.touches.size(), 1u);
    EXPECT_EQ(f4.touches[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(f4.pointerReleased);

    in.beginFrame();
    // The canceled touch is reported for one frame and then gone.
    EXPECT_TRUE(in.finishFrame().touches.empty());
}

TEST(SdlInput, AQuickTapReportsBeganThenEndedAndCountsOnce) {
    SdlInput in;
    in.setSizes(540, 960, 540, 960);
    in.beginFrame();
    in.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID));  // SDL's echo of the touch
    in.handle(finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    in.handle(mouse(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID));
    auto& f1 = in.finishFrame();
    ASSERT_EQ(f1.touches.size(), 1u);
    // Down and up came in one frame, but a touch has one phase a frame: Began now, Ended held over
    // to the next. The pointer flags can both be set at once.
    EXPECT_EQ(f1.touches[0].phase, TouchPhase::Began);
    EXPECT_TRUE(f1.pointerPressed);
    EXPECT_TRUE(f1.pointerReleased);
    in.beginFrame();
    auto& f2 = in.finishFrame();
    ASSERT_EQ(f2.touches.size(), 1u);
    EXPECT_EQ(f2.touches[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(f2.pointerPressed);
}

TEST(SdlInput, MouseIsScaledToDrawablePixelsAndKeysComeByName) {
    SdlInput in;
    in.setSizes(540, 960, 1080, 1920);
    in.beginFrame();
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_SPACE, SDLK_F11, SDLK_a, SDLK_7, SDLK_RETURN, SDLK_LEFT}) {
        // One event is reused with a new key code, so after the loop it still holds Left for the
        // repeat below.
        k.key.keysym.sym = sym;
        in.handle(k);
    }
    k.key.repeat = 1;  // held keys repeat: not a new press
    in.handle(k);
    auto& f = in.finishFrame();
    EXPECT_TRUE(f.pointerPressed);
    ASSERT_TRUE(f.pointerPosition.has_value());
    EXPECT_FLOAT_EQ(f.pointerPosition->x, 200);
    EXPECT_FLOAT_EQ(f.pointerPosition->y, 400);
    // Names come in the order pressed, and the repeated Left adds no second entry.
    EXPECT_EQ(f.keysDown, (std::vector<std::string>{"Escape", "Space", "F11", "A", "7", "Return", "Left"}));

    // Wheel notches add up within a frame; a flipped wheel counts the other way.
    in.beginFrame();
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = -1;
    in.handle(w);
    in.handle(w);
    w.wheel.y = 1;
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    in.handle(w);
    // Two notches of -1, then a flipped +1 that counts as -1: -3 in all.
    EXPECT_EQ(in.finishFrame().wheel, -3);
    in.beginFrame();
    EXPECT_EQ(in.finishFrame().wheel, 0) << "a frame without a turn";
}
