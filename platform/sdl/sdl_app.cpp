#include "platform/sdl/sdl_app.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/sdl/frame_pacer.hpp"
#include "platform/sdl/frame_step.hpp"
#include "platform/sdl/sdl_display.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "platform/sdl/sdl_pads.hpp"
#include "platform/sdl/sdl_virtual_pads.hpp"
#include "platform/sdl/shape_picture.hpp"

namespace platform {
namespace {

// Time spent asleep or blocked doesn't count here. Only the difference between two readings on the
// same thread is meaningful.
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

// Desktops scale the window's icon down for task bars and switchers.
constexpr int kWindowIconPixels = 128;

// A hidden window wakes this often to hear a stop asked for by a signal.
constexpr int kHiddenWaitMs = 100;

// The display's refresh period; 60 Hz when it does not say.
double displayPeriod(SDL_Window* w) {
    SDL_DisplayMode mode{};
    const int index = SDL_GetWindowDisplayIndex(w);
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate >= 20 && mode.refresh_rate <= 500)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

// An unmapped or minimised window: nobody sees a frame.
bool windowShows(SDL_Window* w) { return (SDL_GetWindowFlags(w) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0; }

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
    if (!options.icon.empty()) {
        if (SDL_Surface* icon = drawShapePicture(options.icon, kWindowIconPixels)) {
            SDL_SetWindowIcon(display->window(), icon);
            SDL_FreeSurface(icon);
        }
    }
    Display* previous = engine.display();
    engine.setDisplay(display.get());

    SdlInput input;
    // Pads are welcome, never needed: without the subsystem the game plays on.
    const bool pads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!pads) engine.log().info(std::string("gamepads: ") + SDL_GetError());
    auto padReader = std::make_unique<SdlPads>(engine.log());
    std::vector<std::string> padKeys;
    auto virtualPads = options.virtualPads && pads ? std::make_unique<SdlVirtualPads>() : nullptr;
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
    FramePacer pacer(displayPeriod(display->window()));
    // Paused while the window shows nothing; a focus loss reaches the game as
    // its "FocusLost" key, which holds it. The hooks run once for each change.
    bool paused = false, hidden = false;
    auto updatePause = [&] {
        const bool p = hidden;
        if (p == paused) return;
        paused = p;
        engine.pause(p);
    };

    for (;;) {
        const double cpu0 = threadCpuSeconds();
        const Uint64 wall0 = SDL_GetPerformanceCounter();
        input.beginFrame();
        if (virtualPads) virtualPads->step();
        bool quit = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                quit = true;
            } else if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: syncSizes(); break;
                    case SDL_WINDOWEVENT_EXPOSED: display->forgetFrame(); break;
                    default: break;
                }
            } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) {
                display->toggleFullscreen();
            }
            input.handle(e);
            padReader->handle(e, padKeys);
        }
        if (quit) break;
        if (!windowShows(display->window())) {
            if (!hidden) {
                hidden = true;
                engine.log().info("the window shows nothing: the game pauses and draws nothing until it is shown");
            }
            updatePause();
            if (options.whileHidden && !options.whileHidden()) break;
            // Nothing to draw: sleep until the window system has news (a
            // peek, the event stays queued for the loop above).
            SDL_WaitEventTimeout(nullptr, kHiddenWaitMs);
            continue;
        }
        if (hidden) {
            hidden = false;
            engine.log().info("the window shows again: the game resumes");
            last = SDL_GetPerformanceCounter();  // the time away is no step of the game
            display->forgetFrame();
        }
        updatePause();
        InputFrame& frame = input.finishFrame();
        if (options.beforeFrame && !options.beforeFrame(frame)) break;
        // The script's pad presses go to the virtual pads; the pads' own come back as keys.
        if (virtualPads) virtualPads->take(frame.keysDown);
        frame.keysDown.insert(frame.keysDown.end(), padKeys.begin(), padKeys.end());
        padKeys.clear();

        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / freq;
        last = now;
        stepAndPresent(engine, *display, frame, elapsed, options, [&] {
            FrameTiming t;
            t.cpuSeconds = threadCpuSeconds() - cpu0;
            t.wallSeconds = static_cast<double>(SDL_GetPerformanceCounter() - wall0) / freq;
            return t;
        });
        if (engine.quitRequested()) break;
        if (options.paced) {
            const double wait = pacer.afterPresent(static_cast<double>(SDL_GetPerformanceCounter()) / freq);
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }

    engine.quit();
    virtualPads.reset();
    padReader.reset();
    if (pads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    engine.setDisplay(previous);
    display.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}

}  // namespace platform
