#pragma once
// The window loop: events in, one engine frame, present.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/product.hpp"
#include "platform/input/input.hpp"
#include "platform/render/shapes.hpp"

namespace platform {

class Engine;
class SdlDisplay;

struct FrameTiming {
    double cpuSeconds = 0;   // this thread's CPU time for events, the engine frame and present
    double wallSeconds = 0;  // the same span on the wall clock (includes waiting for vsync)
};

struct WindowOptions {
    std::string title{product().displayName};
    // The window's icon: shapes in the unit square, y up; none keeps the desktop's default.
    std::vector<Shape> icon;
    int width = 540;
    int height = 960;
    bool vsync = true;
    // One frame a display period (frame_pacer.hpp); off, frames run back to
    // back, as benchmarks of a frame's cost want.
    bool paced = true;
    // The size is only a default: the window takes the shape width x height
    // at the largest size the display's usable area gives, title bar included.
    bool sizeFromDisplay = false;
    // Runs once a frame after the events were read; may add scripted input.
    // Returning false ends the loop.
    std::function<bool(InputFrame&)> beforeFrame;
    // Runs after each presented frame (benchmarks, first-frame timing).
    std::function<void(SdlDisplay&, const FrameTiming&)> afterPresent;
    // Pad keys that beforeFrame adds are played through SDL's virtual
    // gamepads (sdl_virtual_pads.hpp) instead of reaching the frame directly.
    bool virtualPads = false;
    // Set to the reason when no window could be made.
    std::string* failure = nullptr;
    // Given the real time since the last frame, the time step to run (a replay
    // runs its recorded steps); unset runs real time.
    std::function<double(double)> frameTime;
    // While the window is hidden or minimised no frame runs; this is asked
    // about ten times a second then. Returning false ends the loop.
    std::function<bool()> whileHidden;
};

// The window of shape w x h that fills most of a usable area of usableW x
// usableH once a title bar of `titleBar` pixels is added above it (w and h
// are changed in place; a usable area of no size leaves them as they are).
void fitWindowToUsableArea(int usableW, int usableH, int titleBar, int& w, int& h);

// Opens the window, installs it as the engine's display and runs frames until
// the window is closed, the game asks to quit or beforeFrame returns false.
// Calls engine.quit() on the way out. Returns 0, or 1 if no window could be made.
int runWindow(Engine& engine, const WindowOptions& options);

}  // namespace platform
