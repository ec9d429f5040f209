#pragma once
// Draws TextLabels with SDL_ttf. A label is rasterised once, white, at the
// pixel size it appears on screen, and kept as a texture: an unchanged label
// costs one copy a frame, tinted by its material colour. Lines are split into
// runs by script, each drawn with its own Noto font; Arabic lines are shaped
// and put in visual order by FriBidi first.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class PictureCache;

class TextRenderer {
public:
    // Fonts come from `fontDir` ($<PREFIX>_FONT_DIR, else where Debian's fonts-noto-core puts them).
    TextRenderer(SDL_Renderer* renderer, Log& log, std::string fontDir = defaultFontDir());
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Where small labels go to share the pictures' atlas: their quads wait in
    // the batch with the pictures' and are sent in one draw.
    struct QuadBatch {
        PictureCache* atlas = nullptr;
        std::vector<SDL_Vertex>* vertices = nullptr;
        std::vector<int>* indices = nullptr;
        std::function<void()> send;  // sends what waits: before a label is drawn on its own
    };
    void setBatch(QuadBatch batch) { batch_ = std::move(batch); }

    // `viewportPx`: the camera's viewport in render-target pixels, y down.
    // Drawing coordinates follow SDL's current viewport, whatever it is set to.
    // True when the label went into the batch rather than straight to SDL.
    bool draw(const TextLabel& label, const GameObject& obj, const Camera& cam, SDL_Rect viewportPx);

    // The label's text box in pixels when its line is `px` high: what a fitting check measures.
    SDL_Point measure(const TextLabel& label, int px);

    // Every label's line is drawn this much taller (Screen::textScale).
    void setTextScale(float k) { textScale_ = k; }
    float textScale() const { return textScale_; }

    // How a label is drawn whose line would be `linePx` high and whose text
    // may be at most `limitPx` wide (0: no limit): the line height it gets,
    // shrunk until the text fits, and the text box at that height.
    struct Fitted {
        int px = 0;
        SDL_Point box{};
    };
    Fitted fit(const TextLabel& label, float linePx, float limitPx);

    // How many times a label was laid out and rasterised.
    std::uint64_t rasterisations() const { return rasterisations_; }
    std::size_t cachedLabels() const { return labels_.size(); }
    std::size_t openFonts() const { return fonts_.size(); }

    static std::string defaultFontDir();

private:
    // Script * 2 + bold, in TextScript's order.
    enum Face { Sans, SansBold, Thai, ThaiBold, Arabic, ArabicBold, kFaceCount };

    struct Entry {
        unsigned revision = 0;
        std::string text;
        int px = 0;          // drawn at
        int wantedPx = 0;    // before shrinking to fit
        int limitPx = 0;
        bool bold = false;
        std::string script;
        TextAlignment alignment = TextAlignment::Center;
        float lineSpacing = 1;
        SDL_Texture* texture = nullptr;  // null when nothing is drawable or it lives in the atlas
        std::vector<std::uint32_t> pixels;  // kept for the atlas, which may start again
        SDL_Rect region{};
        unsigned generation = 0;  // the atlas's when the pixels were put in; 0: not yet
        int width = 0, height = 0;       // texture size
        int boxTop = 0;                  // the text box starts this far down the texture
        int boxHeight = 0;
        std::uint64_t lastTick = 0;  // 0: never drawn
    };
    struct FontSlot {
        TTF_Font* font = nullptr;
        std::uint64_t lastTick = 0;
    };

    TTF_Font* font(Face face, int px);
    void rasterise(Entry& e, const TextLabel& label);
    // Rasterises at `wantedPx`, then smaller while the text is wider than `limitPx` (> 0).
    void rasteriseToFit(Entry& e, const TextLabel& label, int wantedPx, int limitPx);
    bool inAtlas(Entry& e);
    SDL_Texture* textureOf(const std::vector<std::uint32_t>& pixels, int w, int h);
    void touch(Entry& e);
    void evict(const Entry* keep);

    SDL_Renderer* sdl_;
    Log& log_;
    std::string dir_;
    bool ttfReady_ = false;
    float lineToPoints_ = 1.0f / 1.375f;
    float textScale_ = 1;  // Noto Sans: line height is 1.375 em
    std::array<bool, kFaceCount> missing_{};
    std::map<std::pair<int, int>, FontSlot> fonts_;  // (face, px)
    std::map<const TextLabel*, Entry> labels_;
    std::uint64_t tick_ = 1;
    std::uint64_t rasterisations_ = 0;
    QuadBatch batch_;
    std::vector<std::uint32_t> upload_;
};

}  // namespace platform
