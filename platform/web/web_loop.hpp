#pragma once
// The game in a browser tab. The browser drives the frames: it calls step()
// once per animation frame (emscripten_set_main_loop), so nothing blocks the
// page. The canvas fills the tab and follows its resizes and turns, drawn at
// the device's pixel ratio; a hidden tab pauses the game through the
// engine's pause hooks and a shown one resumes it.

#include <memory>

#include "platform/input/input.hpp"
#include "platform/sdl/sdl_app.hpp"

namespace platform {

class Engine;
class SdlDisplay;
class SdlInput;

class WebLoop {
public:
    // Opens the canvas as the engine's display; throws std::runtime_error
    // when no WebGL context can be had. Of `options` the loop uses
    // beforeFrame, afterPresent and frameTime.
    WebLoop(Engine& engine, const WindowOptions& options);
    ~WebLoop();
    WebLoop(const WebLoop&) = delete;
    WebLoop& operator=(const WebLoop&) = delete;

    // One frame: events, the engine's frame, present. False once the game
    // asked to quit or beforeFrame ended it; the engine has then quit.
    bool step();
    // The tab was hidden or shown again.
    void setHidden(bool hidden);
    bool paused() const { return paused_; }
    SdlDisplay& display() { return *display_; }

private:
    void syncSizes();
    void fillTab();

    Engine& engine_;
    WindowOptions options_;
    std::unique_ptr<SdlDisplay> display_;
    std::unique_ptr<SdlInput> input_;
    double last_ = 0;
    bool paused_ = false, hidden_ = false, ended_ = false;
    int cssW_ = 0, cssH_ = 0;
};

// The tab's inner size in CSS pixels.
void tabSize(int& width, int& height);

}  // namespace platform
