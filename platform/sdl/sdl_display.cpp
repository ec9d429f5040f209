/*
 * Puts engine frames on an SDL window or into an offscreen surface, and reads them back as RGB
 * images. In the window, draw fills the back buffer and present shows it; two flags track whether
 * that buffer still holds the frame and whether it waits to be shown, so unchanged frames cost no
 * present and capture knows when to draw again. Offscreen, the scene is drawn enlarged by factor_
 * and capture averages it down. Both displays first fit the engine's screen to their own pixel
 * size, and both release the drawer before the renderer it was built on.
 */
#include "platform/sdl/sdl_display.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/engine.hpp"

namespace platform {

// Gives an empty image if the size is unknown or the read fails, so callers can test for that
// instead of catching an error.
RgbImage readRendererPixels(SDL_Renderer* renderer, Log& log) {
    RgbImage img;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return img;
    // A viewport left over from drawing would limit the read to its own area.
    SDL_RenderSetViewport(renderer, nullptr);
    img.width = w;
    img.height = h;
    img.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    // The pitch of w * 3 packs the rows without padding, matching the size reserved above.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, img.pixels.data(), w * 3) != 0) {
        log.error(std::string("reading pixels: ") + SDL_GetError());
        return {};
    }
    return img;
}

// --- window ------------------------------------------------------------------

SdlDisplay::SdlDisplay(const WindowDisplayOptions& o, Log& log) : log_(log) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) throw std::runtime_error(std::string("SDL_CreateWindow: ") + SDL_GetError());
    Uint32 rflags = SDL_RENDERER_ACCELERATED;
    if (o.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);  // whatever the machine has
    if (!renderer_) {
        // The text is copied first because destroying the window may change SDL's error. The
        // destructor does not run when a constructor throws, so the window must be freed here.
        std::string err = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("SDL_CreateRenderer: " + err);
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) log_.info(std::string("renderer: ") + info.name);
    drawer_ = std::make_unique<SceneDrawer>(renderer_, log_);
    drawer_->setLayerCache(true);
}

SdlDisplay::~SdlDisplay() {
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlDisplay::drawableSize(int& w, int& h) const {
    // Without an output size from the renderer, the window's logical size stands in, which amounts
    // to a scale of 1.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
}

// With a 540 x 960 window drawn at 1080 x 1920, the point (100, 200) becomes (200, 400). A window
// of no size returns the point unscaled, which avoids a division by zero.
Vec2 SdlDisplay::toDrawable(float x, float y) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    drawableSize(dw, dh);
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * static_cast<float>(dw) / static_cast<float>(ww), y * static_cast<float>(dh) / static_cast<float>(wh)};
}

void SdlDisplay::draw(Engine& engine) {
    int w = 0, h = 0;
    drawableSize(w, h);
    if (w != engine.screen().width() || h != engine.screen().height()) engine.screen().resize(w, h);
    // Kept even if nothing is drawn below, as capture may have to draw this engine again. The
    // pointer does not own the engine, which must still exist when capture is called.
    last_ = &engine;
    // A frame that looks as the one on screen is neither drawn nor presented.
    if (!drawer_->drawIfChanged(engine)) return;
    backBufferHoldsFrame_ = true;
    unpresented_ = true;
}

// Swaps only if draw produced something new. Afterwards the back buffer's content can't be relied
// on, so capture has to redraw.
void SdlDisplay::present() {
    if (unpresented_) SDL_RenderPresent(renderer_);
    unpresented_ = false;
    backBufferHoldsFrame_ = false;
}

RgbImage SdlDisplay::capture() {
    if (!last_) return {};
    if (!backBufferHoldsFrame_) {
        // Once presented the back buffer is gone: the same frame again, unpresented.
        drawer_->draw(*last_);
        // Further captures before the next present read the same buffer. unpresented_ is left
        // alone, so a frame redrawn just for a capture is not shown by present.
        backBufferHoldsFrame_ = true;
    }
    return readRendererPixels(renderer_, log_);
}

void SdlDisplay::requestSize(int w, int h) {
    // The window is sized in its own units, which a high-DPI screen doubles.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    drawableSize(dw, dh);
    // Pixels per window unit: where 540 units draw 1080 pixels, sx is 2 and a request for 1080
    // pixels asks for 540 units. An unknown size counts as 1.
    const double sx = ww > 0 && dw > 0 ? static_cast<double>(dw) / ww : 1.0;
    const double sy = wh > 0 && dh > 0 ? static_cast<double>(dh) / wh : 1.0;
    const int units = static_cast<int>(std::lround(w / sx)), unitsH = static_cast<int>(std::lround(h / sy));
    // A full-screen or maximised window keeps its size: it is brought back first.
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window_, 0);
    // The borderless full screen of toggleFullscreen sets no SDL full-screen flag, so it is undone
    // separately. Just the border comes back; the size saved in windowed_ is not needed, as a new
    // one follows.
    if (fullscreen_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        fullscreen_ = false;
    }
    if (flags & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(window_);
    SDL_SetWindowSize(window_, std::max(1, units), std::max(1, unitsH));
}

void SdlDisplay::toggleFullscreen() {
    if (!fullscreen_) {
        const int index = SDL_GetWindowDisplayIndex(window_);
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0 || display.w <= 0 || display.h <= 0) {
            log_.error(std::string("full screen: ") + SDL_GetError());
            return;
        }
        // Saved before the window is restored, stripped of its border or moved, since those steps
        // change what these calls return.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(window_);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        SDL_RaiseWindow(window_);
        fullscreen_ = true;
    } else {
        // The way back undoes the steps above from windowed_, with at least one unit in each
        // direction.
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, std::max(1, windowed_.w), std::max(1, windowed_.h));
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        fullscreen_ = false;
    }
}

// --- offscreen -----------------------------------------------------------------

SdlOffscreenDisplay::SdlOffscreenDisplay(int width, int height, Log& log, int supersample)
    : log_(log), factor_(std::clamp(supersample, 1, 4)) {
    // factor_ is already set and limited to 1..4 here, and create relies on it: 540 x 960 at
    // factor 2 makes a surface of 1080 x 1920.
    create(width, height);
}

SdlOffscreenDisplay::~SdlOffscreenDisplay() { destroy(); }

void SdlOffscreenDisplay::create(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_ * factor_, height_ * factor_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("SDL_CreateRGBSurface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        std::string err = SDL_GetError();
        SDL_FreeSurface(surface_);
        // Cleared so that a later destroy, after a resize that failed here, does not free the
        // surface twice.
        surface_ = nullptr;
        throw std::runtime_error("SDL_CreateSoftwareRenderer: " + err);
    }
    // The scale lets the drawer work in width_ x height_ units while the surface receives factor_
    // times as many pixels each way.
    SDL_RenderSetScale(renderer_, static_cast<float>(factor_), static_cast<float>(factor_));
    drawer_ = std::make_unique<SceneDrawer>(renderer_, log_);
    // A new surface holds no frame yet, so capture returns an empty image until the next draw.
    drawn_ = false;
}

// Goes from user to used: drawer, renderer, surface. The null pointers make a second call
// harmless, as when create throws during a resize and the destructor follows.
void SdlOffscreenDisplay::destroy() {
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

void SdlOffscreenDisplay::resize(int width, int height) {
    // The surface is tested too, so asking for the same size again after a failed create makes
    // another attempt.
    if (surface_ && width_ == width && height_ == height) return;
    destroy();
    create(width, height);
}

void SdlOffscreenDisplay::draw(Engine& engine) {
    if (engine.screen().width() != width_ || engine.screen().height() != height_) engine.screen().resize(width_, height_);
    drawer_->draw(engine);
    drawn_ = true;
}

RgbImage SdlOffscreenDisplay::capture() {
    if (!drawn_) return {};
    RgbImage img;
    img.width = width_;
    img.height = height_;
    img.pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    const auto* base = static_cast<const std::uint8_t*>(surface_->pixels);
    // Each output pixel is the mean of an f x f block, and adding n / 2 rounds to nearest. At
    // factor 2, reds of 255, 255, 0 and 0 sum to 510, and (510 + 2) / 4 gives 128.
    const int f = factor_, n = f * f;
    std::uint8_t* out = img.pixels.data();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            int r = 0, g = 0, b = 0;
            for (int sy = 0; sy < f; ++sy) {
                // The pitch counts bytes and may include padding, so the row is found on the byte
                // pointer before the cast to 32-bit pixels.
                const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y * f + sy) * surface_->pitch);
                for (int sx = 0; sx < f; ++sx) {
                    std::uint32_t p = row[x * f + sx];
                    // ARGB8888 keeps red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7 of
                    // the native integer; alpha is dropped.
                    r += static_cast<int>((p >> 16) & 0xff);
                    g += static_cast<int>((p >> 8) & 0xff);
                    b += static_cast<int>(p & 0xff);
                }
            }
            *out++ = static_cast<std::uint8_t>((r + n / 2) / n);
            *out++ = static_cast<std::uint8_t>((g + n / 2) / n);
            *out++ = static_cast<std::uint8_t>((b + n / 2) / n);
        }
    }
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    return img;
}

}  // namespace platform
