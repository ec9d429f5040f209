#include "platform/sdl/text_renderer.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "platform/core/product.hpp"
#include "platform/sdl/picture_cache.hpp"
#include "platform/text/text_shaping.hpp"

namespace platform {

namespace {

// A label unused for this many frames gives its texture back.
constexpr std::uint64_t kEvictAfterTicks = 300;
constexpr std::size_t kMaxLabels = 1024;
constexpr int kMaxPx = 1024;
// Labels up to this size share the atlas; larger ones get a texture each.
constexpr int kAtlasLabelW = 512, kAtlasLabelH = 192;

Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A piece of a line, rasterised: white glyphs, alpha only matters.
struct Piece {
    SDL_Surface* surface = nullptr;
    int x = 0, y = 0;  // in box coordinates, y down
};

}  // namespace

std::string TextRenderer::defaultFontDir() {
    if (const char* env = productEnvironment("FONT_DIR")) return env;
    return "/usr/share/fonts/truetype/noto";
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, Log& log, std::string fontDir)
    : sdl_(renderer), log_(log), dir_(std::move(fontDir)) {
    if (TTF_Init() != 0) {
        log_.error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
        return;
    }
    ttfReady_ = true;
    // Measure Noto Sans once, so a label's line height maps to a point size.
    constexpr int kProbe = 100;
    if (TTF_Font* probe = font(Sans, kProbe)) {
        int h = TTF_FontHeight(probe);
        if (h > 0) lineToPoints_ = static_cast<float>(kProbe) / static_cast<float>(h);
    }
}

TextRenderer::~TextRenderer() {
    for (auto& [key, e] : labels_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextRenderer::font(Face face, int px) {
    if (!ttfReady_) return nullptr;
    // A missing bold face falls back to the regular one.
    if (missing_[face] && (face % 2) == 1) face = static_cast<Face>(face - 1);
    if (missing_[face]) return nullptr;
    auto [it, added] = fonts_.try_emplace({face, px});
    it->second.lastTick = tick_;
    if (!added) return it->second.font;

    int points = std::max(1, static_cast<int>(std::lround(static_cast<float>(px) * lineToPoints_)));
    std::string path = dir_ + "/" + fontFileFor(static_cast<TextScript>(face / 2), (face % 2) == 1);
    TTF_Font* f = TTF_OpenFont(path.c_str(), points);
    if (!f) {
        fonts_.erase(it);
        missing_[face] = true;
        log_.error("text: cannot open font " + path + ": " + TTF_GetError());
        return (face % 2) == 1 ? font(static_cast<Face>(face - 1), px) : nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // Every run is laid out left to right: Arabic arrives already shaped and
    // in visual order, so HarfBuzz must neither reorder nor reshape it.
    TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
    if (face == Thai || face == ThaiBold)
        TTF_SetFontScriptName(f, "Thai");  // without it tone marks collide with tall letters
    else if (face == Arabic || face == ArabicBold)
        TTF_SetFontScriptName(f, "Zyyy");
    it->second.font = f;
    return f;
}

SDL_Texture* TextRenderer::textureOf(const std::vector<std::uint32_t>& pixels, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        log_.error(std::string("text: cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

bool TextRenderer::inAtlas(Entry& e) {
    PictureCache* atlas = batch_.atlas;
    if (!atlas || !batch_.vertices || !batch_.indices) return false;
    if (e.generation == atlas->generation()) return true;
    if (!atlas->place(e.width, e.height, e.region)) return false;
    // White glyphs: premultiplied, every channel is the coverage.
    upload_.resize(e.pixels.size());
    const bool pm = atlas->premultiplied();
    for (std::size_t i = 0; i < e.pixels.size(); ++i) {
        const std::uint32_t a = e.pixels[i] >> 24;
        upload_[i] = pm ? (a << 24) | (a << 16) | (a << 8) | a : e.pixels[i];
    }
    if (SDL_UpdateTexture(atlas->atlas(), &e.region, upload_.data(), e.width * 4) != 0) return false;
    e.generation = atlas->generation();
    return true;
}

bool TextRenderer::draw(const TextLabel& label, const GameObject& obj, const Camera& cam, SDL_Rect viewportPx) {
    if (label.text().empty() || viewportPx.w <= 0 || viewportPx.h <= 0 || cam.orthographicSize <= 0) return false;
    const Color color = label.material().color;
    if (color.a <= 0) return false;

    const Transform& t = obj.transform();
    const Vec3 scale = t.lossyScale();
    const float pxPerUnit = static_cast<float>(viewportPx.h) / (2.0f * cam.orthographicSize);
    // A render scale (an offscreen target drawn larger) means more device
    // pixels per coordinate: rasterise for those, so glyphs stay sharp.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(sdl_, &scaleX, &scaleY);
    const float dev = scaleY > 0 ? scaleY : 1.0f;
    const float linePx =
        label.characterSize * static_cast<float>(label.fontSize) / 100.0f * std::abs(scale.y) * pxPerUnit * dev;
    if (!(linePx * textScale_ >= 0.5f)) return false;  // also catches NaN
    const int px = std::min(kMaxPx, std::max(1, static_cast<int>(std::lround(linePx * textScale_))));
    const float limit = label.fitWidth * std::abs(scale.y) * pxPerUnit * dev;
    const int limitPx = limit > 0 ? static_cast<int>(std::min(limit, 1e6f)) : 0;

    auto [it, added] = labels_.try_emplace(&label);
    Entry& e = it->second;
    touch(e);
    if (added || e.revision != label.revision() || e.wantedPx != px || e.limitPx != limitPx || e.bold != label.bold || e.script != label.script ||
        e.alignment != label.alignment || e.lineSpacing != label.lineSpacing || e.text != label.text()) {
        e.revision = label.revision();
        e.text = label.text();
        e.bold = label.bold;
        e.script = label.script;
        e.alignment = label.alignment;
        e.lineSpacing = label.lineSpacing;
        rasteriseToFit(e, label, px, limitPx);
    }
    if (!e.texture && e.pixels.empty()) return false;

    // The object's position on screen, in the coordinates of SDL's current viewport.
    const Rect pr = cam.pixelRect();
    if (pr.w <= 0 || pr.h <= 0) return false;
    const Vec3 sp = cam.worldToScreenPoint(t.position());
    SDL_Rect current;
    SDL_RenderGetViewport(sdl_, &current);
    const float kx = static_cast<float>(viewportPx.w) / pr.w, ky = static_cast<float>(viewportPx.h) / pr.h;
    // The pivot on whole device pixels too: a label turned half round about
    // a point between pixels lands between them, and its texture's edge then
    // samples the atlas's next row (thin dashes above upside-down texts).
    const float devScale = scaleY > 0 ? scaleY : 1.0f;
    const float x = std::round((static_cast<float>(viewportPx.x - current.x) + (sp.x - pr.x) * kx) * devScale) / devScale;
    const float y =
        std::round((static_cast<float>(viewportPx.y - current.y + viewportPx.h) - (sp.y - pr.y) * ky) * devScale) / devScale;

    // Width follows the object's x scale relative to its y scale.
    const float stretch = std::abs(scale.y) > 0 ? std::abs(scale.x / scale.y) : 1.0f;
    const float w = static_cast<float>(e.width) * stretch / dev;
    float ax = 0, ay = 0;  // anchor point inside the text box
    switch (label.anchor) {
        case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: ax = 0; break;
        case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: ax = w / 2; break;
        default: ax = w; break;
    }
    switch (label.anchor) {
        case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: ay = 0; break;
        case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight:
            ay = static_cast<float>(e.boxHeight) / 2;
            break;
        default: ay = static_cast<float>(e.boxHeight); break;
    }
    ay = (ay + static_cast<float>(e.boxTop)) / dev;
    // Whole device pixels keep the glyphs as sharp as they were rasterised.
    auto snap = [dev](float v) { return std::round(v * dev) / dev; };
    SDL_FRect dst{snap(x - ax), snap(y - ay), snap(w), static_cast<float>(e.height) / dev};

    const float angle = t.rotation().angleZDegrees();
    if (!e.texture && inAtlas(e)) {
        const float aw = static_cast<float>(batch_.atlas->atlasWidth()), ah = static_cast<float>(batch_.atlas->atlasHeight());
        const float u0 = static_cast<float>(e.region.x) / aw, u1 = static_cast<float>(e.region.x + e.region.w) / aw;
        const float v0 = static_cast<float>(e.region.y) / ah, v1 = static_cast<float>(e.region.y + e.region.h) / ah;
        SDL_FPoint c[4] = {{dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
        if (std::abs(angle) >= 0.01f) {
            // World angles turn counter-clockwise with y up: on screen, y down, the same turn.
            const float a = -angle * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
            for (SDL_FPoint& p : c) {
                const float dx = p.x - x, dy = p.y - y;
                p = {x + dx * cs - dy * sn, y + dx * sn + dy * cs};
            }
        }
        const float k = batch_.atlas->premultiplied() ? color.a : 1.0f;
        const SDL_Color tint{toByte(color.r * k), toByte(color.g * k), toByte(color.b * k), toByte(color.a)};
        std::vector<SDL_Vertex>& v = *batch_.vertices;
        const int base = static_cast<int>(v.size());
        v.push_back({c[0], tint, {u0, v0}});
        v.push_back({c[1], tint, {u1, v0}});
        v.push_back({c[2], tint, {u1, v1}});
        v.push_back({c[3], tint, {u0, v1}});
        batch_.indices->insert(batch_.indices->end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        return true;
    }
    if (!e.texture) e.texture = textureOf(e.pixels, e.width, e.height);  // no room in the atlas
    if (!e.texture) return false;
    if (batch_.send) batch_.send();
    SDL_SetTextureColorMod(e.texture, toByte(color.r), toByte(color.g), toByte(color.b));
    SDL_SetTextureAlphaMod(e.texture, toByte(color.a));
    if (std::abs(angle) < 0.01f) {
        SDL_RenderCopyF(sdl_, e.texture, nullptr, &dst);
    } else {
        // World angles turn counter-clockwise with y up; SDL's clockwise with y down.
        SDL_FPoint pivot{x - dst.x, y - dst.y};
        SDL_RenderCopyExF(sdl_, e.texture, nullptr, &dst, -angle, &pivot, SDL_FLIP_NONE);
    }
    return false;
}

SDL_Point TextRenderer::measure(const TextLabel& label, int px) {
    Entry e;
    e.px = std::clamp(px, 1, kMaxPx);
    rasterise(e, label);
    if (e.texture) SDL_DestroyTexture(e.texture);
    return {e.width, e.boxHeight};
}

TextRenderer::Fitted TextRenderer::fit(const TextLabel& label, float linePx, float limitPx) {
    if (!(linePx >= 0.5f)) return {};
    Entry e;
    const int px = std::min(kMaxPx, std::max(1, static_cast<int>(std::lround(linePx))));
    rasteriseToFit(e, label, px, limitPx > 0 ? static_cast<int>(std::min(limitPx, 1e6f)) : 0);
    if (e.texture) SDL_DestroyTexture(e.texture);
    return {e.px, {e.width, e.boxHeight}};
}

void TextRenderer::rasteriseToFit(Entry& e, const TextLabel& label, int wantedPx, int limitPx) {
    e.wantedPx = wantedPx;
    e.limitPx = limitPx;
    e.px = wantedPx;
    rasterise(e, label);
    // The width follows the line height closely; hinting can leave a pixel
    // over, so a few smaller steps finish the fit.
    for (int step = 0; step < 8 && limitPx > 0 && e.width > limitPx && e.px > 1; ++step) {
        const int guess = static_cast<int>(static_cast<double>(e.px) * limitPx / e.width);
        e.px = std::clamp(guess, 1, e.px - 1);
        rasterise(e, label);
    }
}

void TextRenderer::touch(Entry& e) {
    // Every visible label draws once a frame, so drawing one twice means a new
    // frame began. The renderer is never told about frames; this is enough to age entries.
    if (e.lastTick == tick_) {
        ++tick_;
        if (tick_ % 64 == 0) evict(&e);
    }
    e.lastTick = tick_;
    if (labels_.size() > kMaxLabels) evict(&e);
}

void TextRenderer::evict(const Entry* keep) {
    auto stale = [&](std::uint64_t last) { return tick_ - last > kEvictAfterTicks; };
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (&it->second != keep && stale(it->second.lastTick)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
    // Too many live labels: drop the least recently drawn ones.
    while (labels_.size() > kMaxLabels) {
        auto oldest = labels_.end();
        for (auto it = labels_.begin(); it != labels_.end(); ++it)
            if (&it->second != keep && (oldest == labels_.end() || it->second.lastTick < oldest->second.lastTick))
                oldest = it;
        if (oldest == labels_.end()) break;
        if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
        labels_.erase(oldest);
    }
    // Fonts stay open while a cached label has their size: its next text
    // change then costs no font load.
    std::set<int> sizes;
    for (const auto& [key, e] : labels_) sizes.insert(e.px);
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (stale(it->second.lastTick) && !sizes.count(it->first.second)) {
            TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextRenderer::rasterise(Entry& e, const TextLabel& label) {
    ++rasterisations_;
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    e.pixels.clear();
    e.generation = 0;
    e.width = e.height = e.boxTop = e.boxHeight = 0;

    auto faceFor = [bold = label.bold ? 1 : 0](TextScript s) { return static_cast<Face>(static_cast<int>(s) * 2 + bold); };

    // Line metrics come from Noto Sans, so every script keeps the same line
    // pitch; taller scripts may reach outside the box and get room for it.
    TTF_Font* primary = font(faceFor(TextScript::Other), e.px);
    if (!primary) primary = font(faceFor(TextScript::Thai), e.px);
    if (!primary) primary = font(faceFor(TextScript::Arabic), e.px);
    if (!primary) return;
    const int ascent = TTF_FontAscent(primary);
    const int lineHeight = TTF_FontHeight(primary);
    const int pitch = static_cast<int>(std::lround(static_cast<float>(lineHeight) * label.lineSpacing));

    const LineOrder order = label.script == "arabic"          ? LineOrder::RightToLeft
                            : label.script == "arabic-visual" ? LineOrder::Visual
                                                              : LineOrder::Logical;
    const std::vector<std::vector<TextRun>> lines = layoutLines(label.text(), order);
    std::vector<Piece> pieces;
    std::vector<std::pair<std::size_t, int>> lineEnds;  // (end of its pieces, width)
    int boxWidth = 0;
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const int baseline = static_cast<int>(li) * pitch + ascent;
        int x = 0;
        for (const TextRun& run : lines[li]) {
            TTF_Font* f = font(faceFor(run.script), e.px);
            if (!f) continue;
            std::string utf8 = utf32ToUtf8(run.text);
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), white);
            if (!s) continue;
            if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
                SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(s);
                if (!c) continue;
                s = c;
            }
            pieces.push_back({s, x, baseline - TTF_FontAscent(f)});
            x += s->w;
        }
        lineEnds.emplace_back(pieces.size(), x);
        boxWidth = std::max(boxWidth, x);
    }
    const int boxHeight = static_cast<int>(lines.size() - 1) * pitch + lineHeight;

    // Align each line inside the box.
    std::size_t first = 0;
    for (auto [end, width] : lineEnds) {
        int shift = label.alignment == TextAlignment::Left     ? 0
                    : label.alignment == TextAlignment::Center ? (boxWidth - width) / 2
                                                               : boxWidth - width;
        for (std::size_t i = first; i < end; ++i) pieces[i].x += shift;
        first = end;
    }

    int top = 0, bottom = boxHeight;
    for (const Piece& p : pieces) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y + p.surface->h);
    }
    const int texW = boxWidth, texH = bottom - top;
    if (texW > 0 && texH > 0 && !pieces.empty()) {
        // Glyphs are white, so only coverage needs combining ("over", in case lines overlap).
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(texW) * static_cast<std::size_t>(texH), 0x00ffffffu);
        for (const Piece& p : pieces) {
            SDL_Surface* s = p.surface;
            if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
            for (int row = 0; row < s->h; ++row) {
                int ty = p.y - top + row;
                if (ty < 0 || ty >= texH) continue;
                const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                         static_cast<std::ptrdiff_t>(row) * s->pitch);
                std::uint32_t* dst = pixels.data() + static_cast<std::size_t>(ty) * static_cast<std::size_t>(texW);
                for (int col = 0; col < s->w; ++col) {
                    int tx = p.x + col;
                    if (tx < 0 || tx >= texW) continue;
                    std::uint32_t a = src[col] >> 24;
                    if (a == 0) continue;
                    std::uint32_t d = dst[tx] >> 24;
                    std::uint32_t out = a + d * (255 - a) / 255;
                    dst[tx] = (out << 24) | 0x00ffffffu;
                }
            }
            if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
        }
        const bool shared = batch_.atlas && texW <= kAtlasLabelW && texH <= kAtlasLabelH && batch_.atlas->batched();
        if (shared)
            e.pixels = std::move(pixels);  // into the atlas when first drawn
        else
            e.texture = textureOf(pixels, texW, texH);
        if (e.texture || shared) {
            e.width = texW;
            e.height = texH;
            e.boxTop = -top;
            e.boxHeight = boxHeight;
        }
    }
    for (Piece& p : pieces) SDL_FreeSurface(p.surface);
}

}  // namespace platform
