#pragma once
// What the desktop and the web loop do once a frame's input is read: time
// the step, run the engine's frame, present it and report what it cost.

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_display.hpp"

namespace platform {

// A long stall (a drag of the window, a debugger, a tab hidden for a minute)
// must not arrive as one huge step.
inline constexpr double kMaxFrameSeconds = 0.25;

// `elapsedSeconds` of real time since the last frame: capped, then handed to
// options.frameTime where one is set. afterPresent, where set, hears what
// `measure()` gives once the frame is presented; unset, it is not called.
template <class Measure>
void stepAndPresent(Engine& engine, SdlDisplay& display, const InputFrame& frame, double elapsedSeconds,
                    const WindowOptions& options, Measure&& measure) {
    double dt = std::clamp(elapsedSeconds, 0.0, kMaxFrameSeconds);
    if (options.frameTime) dt = options.frameTime(dt);
    engine.frame(dt, frame);
    display.present();
    if (options.afterPresent) options.afterPresent(display, measure());
}

}  // namespace platform
