#include "platform/sdl/sdl_app.hpp"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <stdexcept>

#include "platform/core/engine.hpp"
#include "platform/sdl/sdl_display.hpp"
#include "platform/sdl/sdl_input.hpp"

namespace platform {
namespace {

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// What a window manager's title bar and frame usually take: the usable area
// does not count them (without a window manager the window is that much
// smaller than it could be, which does no harm).
constexpr int kTitleBar = 40;

// A window larger than the display's usable area opens scaled down to fit,
// in the same proportions, and says so; a default-sized one takes most of it.
void fitToDisplay(int& width, int& height, bool fromDisplay, Log& log) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const int titleBar = kTitleBar;
    if (fromDisplay) {
        fitWindowToUsableArea(usable.w, usable.h, titleBar, width, height);
        return;
    }
    if (width <= usable.w && height + titleBar <= usable.h) return;
    const int asked = width, askedH = height;
    const double scale =
        std::min(static_cast<double>(usable.w) / width, static_cast<double>(std::max(1, usable.h - titleBar)) / height);
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
    log.info("the display gives at most " + std::to_string(usable.w) + "x" + std::to_string(usable.h) + ": a " +
             std::to_string(asked) + "x" + std::to_string(askedH) + " window opens at " + std::to_string(width) + "x" +
             std::to_string(height));
}

// A long stall (a drag of the window, a debugger) must not arrive as one huge step.
constexpr double kMaxFrameSeconds = 0.25;

}  // namespace

void fitWindowToUsableArea(int usableW, int usableH, int titleBar, int& w, int& h) {
    if (usableW <= 0 || usableH <= 0 || w <= 0 || h <= 0) return;
    // Nine tenths of the height left under the title bar, and no wider than the area.
    const double room = std::max(1.0, 0.9 * (usableH - std::max(0, titleBar)));
    const double scale = std::min(room / h, 0.95 * usableW / w);
    const int nw = std::max(1, static_cast<int>(w * scale)), nh = std::max(1, static_cast<int>(h * scale));
    w = nw;
    h = nh;
}

int runWindow(Engine& engine, const WindowOptions& options) {
    auto fail = [&](const std::string& why) {
        engine.log().error(why);
        if (options.failure) *options.failure = why;
        return 1;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("SDL video: ") + SDL_GetError());
    std::unique_ptr<SdlDisplay> display;
    try {
        WindowDisplayOptions wo;
        wo.title = options.title;
        wo.width = options.width;
        wo.height = options.height;
        fitToDisplay(wo.width, wo.height, options.sizeFromDisplay, engine.log());
        wo.vsync = options.vsync;
        display = std::make_unique<SdlDisplay>(wo, engine.log());
    } catch (const std::exception& e) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(e.what());
    }
    Display* previous = engine.display();
    engine.setDisplay(display.get());

    SdlInput input;
    auto syncSizes = [&] {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(display->window(), &ww, &wh);
        display->drawableSize(dw, dh);
        input.setSizes(ww, wh, dw, dh);
        engine.screen().resize(dw, dh);
    };
    syncSizes();

    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool paused = false, minimised = false;
    auto setPaused = [&](bool p) {
        if (p == paused) return;
        paused = p;
        engine.pause(p);
    };

    for (;;) {
        const double cpu0 = threadCpuSeconds();
        const Uint64 wall0 = SDL_GetPerformanceCounter();
        input.beginFrame();
        bool quit = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                quit = true;
            } else if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: setPaused(true); break;
                    case SDL_WINDOWEVENT_MINIMIZED: minimised = true; setPaused(true); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: setPaused(false); break;
                    case SDL_WINDOWEVENT_RESTORED: minimised = false; setPaused(false); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: syncSizes(); break;
                    default: break;
                }
            } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) {
                display->toggleFullscreen();
            }
            input.handle(e);
        }
        if (quit) break;
        InputFrame& frame = input.finishFrame();
        if (options.beforeFrame && !options.beforeFrame(frame)) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::clamp(static_cast<double>(now - last) / freq, 0.0, kMaxFrameSeconds);
        last = now;
        if (options.frameTime) dt = options.frameTime(dt);
        engine.frame(dt, frame);
        display->present();
        if (options.afterPresent) {
            FrameTiming t;
            t.cpuSeconds = threadCpuSeconds() - cpu0;
            t.wallSeconds = static_cast<double>(SDL_GetPerformanceCounter() - wall0) / freq;
            options.afterPresent(*display, t);
        }
        if (engine.quitRequested()) break;
        if (minimised) SDL_Delay(16);  // nothing to show: don't spin
    }

    engine.quit();
    engine.setDisplay(previous);
    display.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}

}  // namespace platform
