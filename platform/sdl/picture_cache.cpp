#include "platform/sdl/picture_cache.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace platform {

namespace {

constexpr int kAtlasSide = 2048;
// The atlas starts this large and doubles when full, up to kAtlasSide: a
// screen with little art keeps its memory.
constexpr int kFirstSide = 512;
// Transparent pixels around a picture: its edge fringe and mitred tips reach about two.
constexpr int kMargin = 3;
// Pictures between two sizes keep their place this many frames after last drawn.
constexpr std::uint64_t kForgetAfterFrames = 600;
// A scale within this of the picture's is drawn as it is.
constexpr float kSameScale = 0.01f;
// Further off than this, the stretched picture would look soft: make it again at once.
constexpr float kTooFar = 0.3f;

// Multiplying after each xor makes the order of the words count.
std::uint64_t mixIn(std::uint64_t h, std::uint32_t w) { return (h ^ w) * 0x100000001b3ull; }
std::uint64_t mixIn(std::uint64_t h, float f) {
    std::uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    return mixIn(h, w);
}
std::uint64_t mixIn(std::uint64_t h, Color c) { return mixIn(mixIn(mixIn(mixIn(h, c.r), c.g), c.b), c.a); }

}  // namespace

std::uint64_t shapesHash(const ShapeRenderer& r) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    h = mixIn(h, static_cast<std::uint32_t>(r.shapes.size()));
    for (const Shape& s : r.shapes) {
        h = mixIn(h, static_cast<std::uint32_t>(s.kind) | (s.closed ? 16u : 0u) | (s.gradient ? 32u : 0u));
        h = mixIn(h, static_cast<std::uint32_t>(s.points.size()));
        for (Vec2 p : s.points) h = mixIn(mixIn(h, p.x), p.y);
        h = mixIn(mixIn(mixIn(mixIn(h, s.center.x), s.center.y), s.size.x), s.size.y);
        h = mixIn(mixIn(h, s.cornerRadius), s.strokeWidth);
        h = mixIn(mixIn(h, s.color), s.color2);
    }
    return h;
}

namespace {

// The local box every shape's pixels fall in (strokes' mitred joins included).
bool bounds(const ShapeRenderer& r, Vec2& lo, Vec2& hi) {
    bool any = false;
    auto take = [&](Vec2 a, Vec2 b) {
        // The first box is taken as it is, so lo and hi need no starting values.
        if (!any) {
            lo = a;
            hi = b;
            any = true;
            return;
        }
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
        hi = {std::max(hi.x, b.x), std::max(hi.y, b.y)};
    };
    for (const Shape& s : r.shapes) {
        switch (s.kind) {
            case Shape::Kind::Polygon:
                for (Vec2 p : s.points) take(p, p);
                break;
            case Shape::Kind::Stroke: {
                // A stroke 0.05 wide reaches 0.1 to each side of its points.
                const float reach = std::fabs(s.strokeWidth) * 0.5f * 4.0f;  // mitres are capped at four half widths
                for (Vec2 p : s.points) take({p.x - reach, p.y - reach}, {p.x + reach, p.y + reach});
                break;
            }
            case Shape::Kind::Ellipse:
            case Shape::Kind::RoundedRect: {
                const Vec2 h{std::fabs(s.size.x) * 0.5f, std::fabs(s.size.y) * 0.5f};
                take({s.center.x - h.x, s.center.y - h.y}, {s.center.x + h.x, s.center.y + h.y});
                break;
            }
        }
    }
    // False when there are no shapes, or only polygons and strokes without points; lo and hi are
    // then not set.
    return any;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, Log& log) : sdl_(renderer), log_(log) {}

// SDL destroys a renderer's textures with it, so the cache has to go before its renderer.
PictureCache::~PictureCache() {
    if (atlas_) SDL_DestroyTexture(atlas_);
}

void PictureCache::beginFrame() {
    ++frame_;
    // Looks through the entries only every 64th frame, so an unused one goes 601 to 664 frames
    // after its last use. Its region stays taken until the next reset.
    if (frame_ % 64 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastFrame > kForgetAfterFrames)
            it = entries_.erase(it);
        else
            ++it;
    }
}

bool PictureCache::createAtlas() {
    if (atlas_) return true;
    if (failed_) return false;
    if (maxW_ == 0) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdl_, &info);
        maxW_ = info.max_texture_width > 0 ? std::min(kAtlasSide, info.max_texture_width) : kAtlasSide;
        maxH_ = info.max_texture_height > 0 ? std::min(kAtlasSide, info.max_texture_height) : kAtlasSide;
    }
    if (side_ == 0) side_ = kFirstSide;
    atlasW_ = std::min(side_, maxW_);
    atlasH_ = std::min(side_, maxH_);
    atlas_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, atlasW_, atlasH_);
    if (!atlas_) {
        // Shapes are then drawn as shapes: slower, never wrong.
        failed_ = true;
        log_.info(std::string("pictures: no atlas texture, art is drawn as shapes: ") + SDL_GetError());
        return false;
    }
    // Drawing into a cleared target leaves premultiplied colour. Renderers
    // that blend it as such use it straight; the others get it divided back.
    const SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    premultiplied_ = SDL_SetTextureBlendMode(atlas_, premultiplied) == 0;
    if (!premultiplied_) SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(atlas_, SDL_ScaleModeLinear);
    reset();
    return true;
}

// The hook runs first, while the regions handed out still hold their pictures. Afterwards those
// regions may be drawn over, and the raised generation marks the change.
void PictureCache::reset() {
    if (beforeReset_) beforeReset_();
    ++generation_;
    entries_.clear();
    shelves_.clear();
    shelvesBottom_ = 0;
    resetFrame_ = frame_;
}

bool PictureCache::allocate(int w, int h, SDL_Rect& out) {
    // Shelves: rows of pictures of about the same height, one pixel apart.
    Shelf* best = nullptr;
    // Takes the lowest shelf that fits without wasting much height: a picture 40 high accepts
    // shelves from 40 to 52.
    for (Shelf& s : shelves_)
        if (s.height >= h && s.height <= h + h / 4 + 2 && s.x + w <= atlasW_ && (!best || s.height < best->height)) best = &s;
    if (!best) {
        if (shelvesBottom_ + h > atlasH_ || w > atlasW_) return false;
        shelves_.push_back({shelvesBottom_, h, 0});
        shelvesBottom_ += h + 1;
        best = &shelves_.back();
    }
    out = {best->x, best->y, w, h};
    best->x += w + 1;
    return true;
}

bool PictureCache::grow() {
    if (!atlas_ || (atlasW_ >= maxW_ && atlasH_ >= maxH_)) return false;
    const int w = std::min(atlasW_ * 2, maxW_), h = std::min(atlasH_ * 2, maxH_);
    SDL_Texture* bigger = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!bigger) return false;
    if (beforeReset_) beforeReset_();  // quads waiting on the old texture go out first
    // What it holds moves over to the same places: every picture and text keeps its region.
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    SDL_Rect keep{0, 0, atlasW_, atlasH_};
    bool ok = SDL_SetRenderTarget(sdl_, bigger) == 0;
    if (ok) {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        SDL_RenderClear(sdl_);
        SDL_BlendMode mode{};
        SDL_GetTextureBlendMode(atlas_, &mode);
        SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_NONE);
        ok = SDL_RenderCopy(sdl_, atlas_, &keep, &keep) == 0;
        SDL_SetTextureBlendMode(atlas_, mode);
        SDL_SetRenderTarget(sdl_, previous);
    }
    if (!ok) {
        SDL_DestroyTexture(bigger);
        return false;
    }
    SDL_BlendMode mode{};
    SDL_GetTextureBlendMode(atlas_, &mode);
    SDL_SetTextureBlendMode(bigger, mode);
    SDL_SetTextureScaleMode(bigger, SDL_ScaleModeLinear);
    SDL_DestroyTexture(atlas_);
    atlas_ = bigger;
    atlasW_ = w;
    atlasH_ = h;
    side_ = std::max(w, h);
    return true;
}

bool PictureCache::place(int w, int h, SDL_Rect& out) {
    if (w <= 0 || h <= 0 || !createAtlas()) return false;
    if (allocate(w, h, out)) return true;
    // Full: a larger atlas while there is a larger one to have.
    while (grow())
        if (allocate(w, h, out)) return true;
    if (!atlas_) return false;
    // Else start again, but only once a frame, so what is in view never chases itself out.
    if (resetFrame_ == frame_) return false;
    reset();
    return allocate(w, h, out);
}

const PictureCache::Picture* PictureCache::find(const ShapeRenderer& r, float scale) {
    auto it = entries_.find(&r);
    if (it == entries_.end()) return nullptr;
    Entry& e = it->second;
    if (e.hash != shapesHash(r)) return nullptr;
    const float off = std::fabs(scale / e.picture.scale - 1.0f);
    const bool settled = std::fabs(scale / e.lastScale - 1.0f) < 0.001f;
    e.lastScale = scale;
    if (off > kSameScale && (off > kTooFar || settled)) return nullptr;
    e.lastFrame = frame_;
    return &e.picture;
}

const PictureCache::Picture* PictureCache::make(const ShapeRenderer& r, float scale) {
    if (!(scale > 0) || !createAtlas()) return nullptr;
    Vec2 lo, hi;
    if (!bounds(r, lo, hi)) return nullptr;
    const int w = static_cast<int>(std::ceil((hi.x - lo.x) * scale)) + 2 * kMargin;
    const int h = static_cast<int>(std::ceil((hi.y - lo.y) * scale)) + 2 * kMargin;
    if (w > maxW_ / 2 || h > maxH_ / 2) return nullptr;  // too large to be worth a place
    entries_.erase(&r);
    SDL_Rect region;
    if (!place(w, h, region)) return nullptr;

    // Local → region pixels, y down, the box's top left at the margin.
    const float m = static_cast<float>(kMargin);
    const Affine2 toRegion{scale, 0, 0, -scale, m - lo.x * scale, m + hi.y * scale};
    mesh_.clear();
    for (const Shape& s : r.shapes) mesh_.add(s, toRegion, Color{1, 1, 1, 1});

    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    if (SDL_SetRenderTarget(sdl_, atlas_) != 0) {
        log_.info(std::string("pictures: cannot draw into the atlas, art is drawn as shapes: ") + SDL_GetError());
        SDL_DestroyTexture(atlas_);
        atlas_ = nullptr;
        failed_ = true;
        entries_.clear();
        return nullptr;
    }
    SDL_RenderSetViewport(sdl_, &region);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderFillRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    bool ok = mesh_.empty() || SDL_RenderGeometry(sdl_, nullptr, mesh_.vertices().data(), static_cast<int>(mesh_.vertices().size()),
                                                  mesh_.indices().data(), static_cast<int>(mesh_.indices().size())) == 0;
    if (ok && !premultiplied_) {
        pixels_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        SDL_RenderSetViewport(sdl_, nullptr);  // the region in the atlas's own pixels
        ok = SDL_RenderReadPixels(sdl_, &region, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), w * 4) == 0;
        for (std::uint32_t& p : pixels_) {
            const std::uint32_t a = p >> 24;
            if (a == 0 || a == 255) continue;
            auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
            p = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
        }
    }
    SDL_SetRenderTarget(sdl_, previous);
    if (ok && !premultiplied_) ok = SDL_UpdateTexture(atlas_, &region, pixels_.data(), w * 4) == 0;
    if (!ok) {
        log_.info(std::string("pictures: a picture could not be made, drawn as shapes: ") + SDL_GetError());
        return nullptr;
    }
    ++made_;

    Entry& e = entries_[&r];
    e.hash = shapesHash(r);
    e.lastScale = scale;
    e.lastFrame = frame_;
    e.picture.region = region;
    e.picture.scale = scale;
    e.picture.localMin = {lo.x - m / scale, hi.y - (static_cast<float>(h) - m) / scale};
    e.picture.localMax = {lo.x + (static_cast<float>(w) - m) / scale, hi.y + m / scale};
    return &e.picture;
}

}  // namespace platform
