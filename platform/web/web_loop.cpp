/*
 * Runs the engine inside a browser tab, one frame per call to step. The constructor brings up SDL
 * video, the display and the input, and attaches the display to the engine; the destructor undoes
 * this in reverse. A step gathers input, follows the tab's size, then hands the elapsed time to
 * stepAndPresent, and returns false once the loop has ended. setHidden pauses the engine and
 * restarts the clock that step measures from.
 */
#include "platform/web/web_loop.hpp"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/sdl/frame_step.hpp"
#include "platform/sdl/sdl_display.hpp"
#include "platform/sdl/sdl_input.hpp"

namespace platform {
namespace {

double nowSeconds() { return emscripten_get_now() / 1000.0; }

}  // namespace

void tabSize(int& width, int& height) {
    // At least 1, so a collapsed tab does not lead to a zero-sized window.
    width = std::max(EM_ASM_INT({ return window.innerWidth; }), 1);
    height = std::max(EM_ASM_INT({ return window.innerHeight; }), 1);
}

WebLoop::WebLoop(Engine& engine, const WindowOptions& options) : engine_(engine), options_(options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    // Touches stay touches: the duel's two players each hold a finger down.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    WindowDisplayOptions wo;
    wo.title = options.title;
    tabSize(wo.width, wo.height);
    cssW_ = wo.width;
    cssH_ = wo.height;
    wo.vsync = true;
    display_ = std::make_unique<SdlDisplay>(wo, engine.log());
    input_ = std::make_unique<SdlInput>();
    engine_.setDisplay(display_.get());
    fillTab();
    last_ = nowSeconds();
}

WebLoop::~WebLoop() {
    // The paths in step that set ended_ have already called quit, so it is not called a second
    // time here.
    if (!ended_) engine_.quit();
    // The engine must let go of the display before it is destroyed, and both SDL objects must go
    // before the video subsystem does.
    engine_.setDisplay(nullptr);
    input_.reset();
    display_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The canvas takes the whole tab at the device's pixel ratio; the engine's
// screen (and so the letterbox) follows the drawable size.
void WebLoop::fillTab() {
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 0.5, 4.0);
    SDL_SetWindowSize(display_->window(), cssW_, cssH_);
    // A tab of 800 by 600 at ratio 2 gets 1600 by 1200 pixels, shown at 800 by 600. These calls
    // follow SDL's own resize so that their sizes are the ones that stay.
    emscripten_set_canvas_element_size("#canvas", static_cast<int>(cssW_ * ratio), static_cast<int>(cssH_ * ratio));
    emscripten_set_element_css_size("#canvas", cssW_, cssH_);
    syncSizes();
}

void WebLoop::syncSizes() {
    int dw = 0, dh = 0;
    display_->drawableSize(dw, dh);
    input_->setSizes(cssW_, cssH_, dw, dh);
    engine_.screen().resize(dw, dh);
}

void WebLoop::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    // The engine is told only when the pause state really changes.
    if (hidden_ != paused_) {
        paused_ = hidden_;
        engine_.pause(paused_);
    }
    // The time spent hidden is not game time.
    last_ = nowSeconds();
}

bool WebLoop::step() {
    if (ended_) return false;
    // True keeps the loop alive while hidden; events stay queued until the tab is shown again.
    if (hidden_) return true;
    const double cpu0 = nowSeconds();
    input_->beginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Releases may not arrive once focus is gone, so whatever is held is cancelled before the
        // event is handled.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_->cancelAll();
        input_->handle(e);
    }
    int w = 0, h = 0;
    tabSize(w, h);
    // The size is compared on every visible step, so a resize needs no event of its own.
    if (w != cssW_ || h != cssH_) {
        cssW_ = w;
        cssH_ = h;
        fillTab();
    }
    InputFrame& frame = input_->finishFrame();
    // The hook sees the finished input before the engine does, and returning false ends the loop
    // without drawing this frame.
    if (options_.beforeFrame && !options_.beforeFrame(frame)) {
        ended_ = true;
        engine_.quit();
        return false;
    }
    const double now = nowSeconds();
    const double elapsed = now - last_;
    // Moving last_ on before the step means the time spent in it counts towards the next frame's
    // elapsed time.
    last_ = now;
    stepAndPresent(engine_, *display_, frame, elapsed, options_, [&] {
        FrameTiming t;
        t.wallSeconds = nowSeconds() - cpu0;
        t.cpuSeconds = t.wallSeconds;  // one thread: the page's frame is all this thread's
        return t;
    });
    if (engine_.quitRequested()) {
        ended_ = true;
        engine_.quit();
        return false;
    }
    return true;
}

}  // namespace platform
