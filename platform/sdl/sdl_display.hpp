#pragma once
// Displays backed by SDL: a window with an accelerated renderer, and an
// offscreen surface with SDL's software renderer (no display needed, for
// headless screenshots and drawing tests). Both draw through SceneDrawer.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/product.hpp"
#include "platform/render/display.hpp"
#include "platform/sdl/scene_drawer.hpp"

namespace platform {

struct WindowDisplayOptions {
    std::string title{product().displayName};
    int width = 540;   // window size in logical units
    int height = 960;
    bool vsync = true;
    bool hidden = false;
};

class SdlDisplay : public Display {
public:
    // Needs SDL's video subsystem; throws std::runtime_error if no window can be made.
    SdlDisplay(const WindowDisplayOptions& options, Log& log);
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    // Sizes the engine's screen to the drawable pixels, then draws, unless
    // the frame would look as the one last drawn (SceneDrawer::drawIfChanged).
    void draw(Engine& engine) override;
    // The last drawn frame. Once presented the back buffer is gone, so the
    // frame is drawn again (unpresented) from the same scene.
    RgbImage capture() override;
    // Shows what draw() drew; nothing when it drew nothing new.
    void present();
    // The window lost its pixels (exposed again): the next frame is drawn.
    void forgetFrame() { drawer_->forget(); }
    // Resizes the window so that it draws w x h pixels.
    void requestSize(int w, int h) override;

    // Drawable pixels (larger than the window's size on high-DPI screens).
    void drawableSize(int& w, int& h) const;
    // Window (logical) coordinates to drawable pixels.
    Vec2 toDrawable(float windowX, float windowY) const;
    // Full screen as a borderless window over the whole display, and back to
    // the window it was. Its real size follows on every desktop: SDL's own
    // full screen leaves a window without a window manager at its old size
    // while SDL draws for the display's, and never comes back from it.
    void toggleFullscreen();

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    const SceneDrawer& drawer() const { return *drawer_; }

private:
    Log& log_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneDrawer> drawer_;
    Engine* last_ = nullptr;
    bool backBufferHoldsFrame_ = false;
    bool unpresented_ = false;  // drawn and not yet presented
    bool fullscreen_ = false;
    SDL_Rect windowed_{};  // where the window was before full screen
};

// SDL's software rasteriser snaps vertices to half pixels, which would eat
// the one-pixel edge fringe; so the surface is `supersample` times larger,
// drawn through SDL's render scale, and averaged down on capture.
class SdlOffscreenDisplay : public Display {
public:
    // Throws std::runtime_error if the surface or renderer cannot be made.
    SdlOffscreenDisplay(int width, int height, Log& log, int supersample = 2);
    ~SdlOffscreenDisplay() override;
    SdlOffscreenDisplay(const SdlOffscreenDisplay&) = delete;
    SdlOffscreenDisplay& operator=(const SdlOffscreenDisplay&) = delete;

    // Sizes the engine's screen to the surface, then draws.
    void draw(Engine& engine) override;
    RgbImage capture() override;
    void resize(int width, int height);
    void requestSize(int w, int h) override { resize(w, h); }

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Renderer* renderer() const { return renderer_; }
    const SceneDrawer& drawer() const { return *drawer_; }

private:
    void create(int width, int height);
    void destroy();

    Log& log_;
    int width_ = 0, height_ = 0, factor_ = 1;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneDrawer> drawer_;
    bool drawn_ = false;
};

// Reads the renderer's current target as 24-bit RGB.
RgbImage readRendererPixels(SDL_Renderer* renderer, Log& log);

}  // namespace platform
