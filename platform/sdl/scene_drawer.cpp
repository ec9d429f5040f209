/*
 * Paints the visible shapes and texts of a scene through an SDL renderer, camera by camera. Each
 * frame first gathers and sorts the renderers into items_, then writes the words its look depends
 * on into record_; only then can it be painted or found equal to last_. Painting walks items_ in
 * order and queues triangles in mesh_ or textured quads in quads_, which flush() sends to SDL. A
 * leading run of items that stayed the same can come from the layer_ texture instead, and painting
 * then goes on after that run.
 */
#include "platform/sdl/scene_drawer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"

#include "platform/sdl/text_renderer.hpp"

namespace platform {

namespace {
// Saturates and rounds to nearest: 0.5 gives 128, 1.2 gives 255.
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, Log& log) : sdl_(renderer), log_(log) {
    text_ = std::make_unique<TextRenderer>(renderer, log);
    pictures_ = std::make_unique<PictureCache>(renderer, log);
    // Waiting quads hold coordinates into the atlas, so they have to be sent before its contents
    // go.
    pictures_->setBeforeReset([this] { flush(); });
    // Text goes into the same queue as pictures, so both keep their order. The callbacks and
    // pointers refer to this very object, which therefore must not be copied or moved.
    text_->setBatch({pictures_.get(), &quads_, &quadIndices_, [this] { flush(); }});
}

SceneDrawer::~SceneDrawer() {
    // The raw texture is the one resource without an owning pointer; the SDL renderer must still
    // exist here.
    if (layer_) SDL_DestroyTexture(layer_);
}

// Without render target support the cache stays off, whatever is asked. Any layer held is
// forgotten, but its texture stays for reuse.
void SceneDrawer::setLayerCache(bool on) {
    SDL_RendererInfo info{};
    layersOn_ = on && SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    layerItems_ = 0;
}

// Items hold raw pointers, so no object or component may go away between this and the end of the
// frame's drawing.
void SceneDrawer::collect(Engine& engine) {
    items_.clear();
    const SortingLayers& layers = engine.sortingLayers();
    engine.forEachObject([this, &layers](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            auto* r = dynamic_cast<Renderer*>(c.get());
            // Fully transparent (a look switched off by an animation): nothing to draw.
            if (!r || !r->enabled() || r->material().color.a <= 0) continue;
            // record() and drawCamera() handle just these two kinds.
            if (!dynamic_cast<ShapeRenderer*>(r) && !dynamic_cast<TextLabel*>(r)) continue;
            items_.push_back({r, &o, layers.index(r->sortingLayer), r->sortingOrder, o.transform().position().z});
        }
    });
    // Back to front; objects further back (larger z) first; ties keep scene order.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // Layer 0 with order 5 comes before layer 1 with order 0; with both equal, z 10 comes
        // before z 2.
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.z > b.z;
    });
}

void SceneDrawer::prepare(Engine& engine) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(sdl_, &sx, &sy);
    // The geometric mean of both axes: a scale of 2 by 2 gives 2, and 1 by 4 gives 2 as well.
    deviceScale_ = std::sqrt(std::fabs(sx * sy));
    // Written as a negated test so that NaN also falls back to 1; drawPicture() divides by this
    // value.
    if (!(deviceScale_ > 0)) deviceScale_ = 1;
    text_->setTextScale(engine.screen().textScale());
    // The order matters: record() walks the items that collect() has just sorted.
    collect(engine);
    record(engine);
}

void SceneDrawer::draw(Engine& engine) {
    prepare(engine);
    render(engine);
}

bool SceneDrawer::drawIfChanged(Engine& engine) {
    prepare(engine);
    // A skipped frame leaves last_ alone, so the next one is still compared with what the target
    // shows.
    if (haveLast_ && !unsettled_ && record_ == last_) {
        ++stats_.unchanged;
        return false;
    }
    render(engine);
    return true;
}

void SceneDrawer::render(Engine& engine) {
    // Read before the reset below: backLayer() needs the previous draw's state, while unsettled_
    // starts to gather this draw's.
    const bool settled = !unsettled_;
    stats_ = {};
    unsettled_ = false;
    pictures_->beginFrame();
    const int w = engine.screen().width(), h = engine.screen().height();
    const auto cameras = engine.camerasByDepth();
    const Camera* first = nullptr;
    for (Camera* cam : cameras)
        if (cam && cam->isActiveAndEnabled()) {
            first = cam;
            break;
        }
    std::size_t fromLayer = first ? backLayer(*first, w, h, settled) : 0;
    // A layer covers the whole target, and clearing now would wipe the copy backLayer() just made.
    if (fromLayer == 0) {
        SDL_RenderSetViewport(sdl_, nullptr);
        // What no camera's viewport covers (the strips of a letterboxed screen).
        const Color lb = engine.screen().letterbox;
        SDL_SetRenderDrawColor(sdl_, byte(lb.r), byte(lb.g), byte(lb.b), 255);
        SDL_RenderClear(sdl_);
    }
    for (Camera* cam : cameras) {
        if (!cam || !cam->isActiveAndEnabled()) continue;
        // The first camera goes on after the layer's items, without its background, which would
        // paint over them. Later cameras draw their full list.
        if (cam == first && fromLayer > 0)
            drawCamera(*cam, w, h, fromLayer, false);
        else
            drawCamera(*cam, w, h);
        ++stats_.cameras;
    }
    SDL_RenderSetViewport(sdl_, nullptr);
    stats_.fromLayer = static_cast<int>(fromLayer);
    stats_.layersMade = layersMade_;
    // Swapping keeps both buffers' memory in use; record() clears the old words before it writes
    // again.
    last_.swap(record_);
    lastItemStart_.swap(itemStart_);
    lastHeaderEnd_ = headerEnd_;
    haveLast_ = true;
}

// Gives the offset where the first `items` items end, which is where the next one starts or the
// end of the record. With one camera the header takes 29 words and a shape item 17, so for two
// shapes the answers for 0, 1 and 2 are 29, 46 and 63.
std::size_t SceneDrawer::recordedUpTo(std::size_t items) const {
    return items < itemStart_.size() ? itemStart_[items] : record_.size();
}

// Tries the held layer first, then a new one from the items unchanged since the last draw. A
// result of n means items 0 to n-1 and the background are already on the target; on 0 the caller
// has to clear and draw everything.
std::size_t SceneDrawer::backLayer(const Camera& cam, int w, int h, bool settled) {
    if (!layersOn_) return 0;
    // Only a camera that paints the whole screen: then the layer is the whole picture so far.
    const Rect r = cam.pixelRect();
    if (!cam.clearWithBackground || std::lround(r.x) != 0 || std::lround(r.y) != 0 || std::lround(r.w) != w ||
        std::lround(r.h) != h || w <= 0 || h <= 0) {
        layerItems_ = 0;
        return 0;
    }
    auto copy = [&] {
        SDL_RenderSetViewport(sdl_, nullptr);
        // The layer replaces the target's pixels instead of blending with them.
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl_, layer_, nullptr, nullptr);
    };
    // The layer still shows what the front of the drawing order shows now.
    if (layerItems_ > 0 && layerItems_ <= items_.size() && layerW_ == w && layerH_ == h &&
        recordedUpTo(layerItems_) == layerRecord_.size() &&
        std::equal(layerRecord_.begin(), layerRecord_.end(), record_.begin())) {
        // layerRecord_ begins at word 0, so the match covers the screen and camera words too, not
        // just the items.
        copy();
        return layerItems_;
    }
    // Cleared up front, so that each early return below leaves no outdated layer marked as usable.
    layerItems_ = 0;
    // Else the front that stood still since the frame before makes a new layer.
    if (!haveLast_ || !settled || headerEnd_ != lastHeaderEnd_ ||
        !std::equal(record_.begin(), record_.begin() + static_cast<std::ptrdiff_t>(headerEnd_), last_.begin()))
        return 0;
    // Only an unbroken run from the back can be kept, as later items paint over it. If item 6 of
    // 10 moved, the layer gets items 0 to 5 and the other four are drawn on top.
    std::size_t still = 0;
    while (still < items_.size() && still < lastItemStart_.size()) {
        const std::size_t a = itemStart_[still], b = recordedUpTo(still + 1);
        const std::size_t la = lastItemStart_[still], lb = still + 1 < lastItemStart_.size() ? lastItemStart_[still + 1] : last_.size();
        // Comparing lengths first keeps the word comparison inside last_.
        if (b - a != lb - la || !std::equal(record_.begin() + static_cast<std::ptrdiff_t>(a), record_.begin() + static_cast<std::ptrdiff_t>(b),
                                            last_.begin() + static_cast<std::ptrdiff_t>(la)))
            break;
        ++still;
    }
    // A layer of a few renderers saves less than it costs to keep.
    constexpr std::size_t kFewest = 4;
    if (still < kFewest) return 0;
    if (!layer_ || layerW_ != w || layerH_ != h) {
        if (layer_) SDL_DestroyTexture(layer_);
        layer_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        layerW_ = w;
        layerH_ = h;
        if (!layer_) {
            // A failure turns the cache off until setLayerCache() is called again, rather than
            // retrying in each frame.
            layersOn_ = false;
            return 0;
        }
    }
    // The caller may itself be drawing into a texture, so its target is put back afterwards.
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    if (SDL_SetRenderTarget(sdl_, layer_) != 0) {
        layersOn_ = false;
        return 0;
    }
    // Fills the background as well, so the layer needs no clear of its own. This can set
    // unsettled_, which is tested below.
    drawCamera(cam, w, h, 0, true, still);
    SDL_SetRenderTarget(sdl_, target);
    ++layersMade_;
    // Art stretched in it would stay stretched: this frame only, then.
    if (!unsettled_) {
        layerItems_ = still;
        layerRecord_.assign(record_.begin(), record_.begin() + static_cast<std::ptrdiff_t>(recordedUpTo(still)));
    }
    copy();
    return still;
}

// Writes the header (screen and active cameras), then one run of words per item. Whatever changes
// the pixels has to be written here, or drawIfChanged() and backLayer() would keep showing an
// outdated picture.
void SceneDrawer::record(Engine& engine) {
    std::vector<std::uint64_t>& r = record_;
    r.clear();
    auto word = [&](auto v) { r.push_back(static_cast<std::uint64_t>(v)); };
    auto real = [&](float f) {
        std::uint32_t bits;
        // Copies the bits, since a plain cast to an integer would make 0.25 and 0.75 both 0.
        std::memcpy(&bits, &f, sizeof bits);
        r.push_back(bits);
    };
    auto point = [&](Vec3 p) {
        real(p.x);
        real(p.y);
        real(p.z);
    };
    auto colour = [&](Color c) {
        real(c.r);
        real(c.g);
        real(c.b);
        real(c.a);
    };
    word(engine.screen().width());
    word(engine.screen().height());
    colour(engine.screen().letterbox);
    real(deviceScale_);
    real(engine.screen().textScale());
    for (Camera* cam : engine.camerasByDepth()) {
        if (!cam || !cam->isActiveAndEnabled()) continue;
        word(reinterpret_cast<std::uintptr_t>(cam));
        const Rect pr = cam->pixelRect();
        real(pr.x);
        real(pr.y);
        real(pr.w);
        real(pr.h);
        const float z = cam->transform().position().z + 1.0f;
        // An orthographic view is affine, so three points pin it down: shift, turn and scale all
        // show in them.
        point(cam->worldToScreenPoint({0, 0, z}));
        point(cam->worldToScreenPoint({1, 0, z}));
        point(cam->worldToScreenPoint({0, 1, z}));
        real(cam->orthographicSize);
        word(cam->clearWithBackground);
        colour(cam->backgroundColor);
        word(cam->cullingMask);
    }
    // A change in any word before this mark rules out a new layer for the frame.
    headerEnd_ = r.size();
    itemStart_.clear();
    for (const Item& it : items_) {
        itemStart_.push_back(r.size());
        word(reinterpret_cast<std::uintptr_t>(it.renderer));
        word(it.object->layer());
        const Transform& t = it.object->transform();
        // The same three points from which drawCamera() places a shape.
        point(t.transformPoint({0, 0, 0}));
        point(t.transformPoint({1, 0, 0}));
        point(t.transformPoint({0, 1, 0}));
        colour(it.renderer->material().color);
        if (auto* sr = dynamic_cast<ShapeRenderer*>(it.renderer)) {
            word(sr->cached);
            // Hashing the content notices shapes edited in place, where the renderer's address
            // stays the same.
            word(shapesHash(*sr));
        } else if (auto* tl = dynamic_cast<TextLabel*>(it.renderer)) {
            word(tl->revision());
            word(std::hash<std::string>{}(tl->text()));
            word(std::hash<std::string>{}(tl->fontName()));
            word(std::hash<std::string>{}(tl->script));
            word(tl->fontSize);
            real(tl->characterSize);
            real(tl->lineSpacing);
            real(tl->fitWidth);
            // Packs three settings in one word: anchor 4, alignment 1 and bold give 32 + 2 + 1 =
            // 35. They stay distinct while alignment is 0 to 3.
            word(static_cast<int>(tl->anchor) * 8 + static_cast<int>(tl->alignment) * 2 + (tl->bold ? 1 : 0));
            point(t.lossyScale());
            real(t.rotation().angleZDegrees());
        }
    }
}

// Sets the viewport, works out the view and queues the items this camera sees, back to front.
// Queued geometry is in viewport coordinates.
void SceneDrawer::drawCamera(const Camera& cam, int screenW, int screenH, std::size_t from, bool fill, std::size_t to) {
    Rect r = cam.pixelRect();
    int left = std::clamp(static_cast<int>(std::lround(r.x)), 0, screenW);
    // Rounds the edges, not the width, so neighbours meet: a view ending at 100.4 and one starting
    // there both use 100.
    int right = std::clamp(static_cast<int>(std::lround(r.x + r.w)), 0, screenW);
    int bottom = std::clamp(static_cast<int>(std::lround(r.y)), 0, screenH);
    int top = std::clamp(static_cast<int>(std::lround(r.y + r.h)), 0, screenH);
    if (right <= left || top <= bottom) return;
    // SDL counts y from the top; the engine's screen from the bottom.
    SDL_Rect vp{left, screenH - top, right - left, top - bottom};
    SDL_RenderSetViewport(sdl_, &vp);

    if (fill && cam.clearWithBackground) {
        Color bg = cam.backgroundColor;
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, byte(bg.r), byte(bg.g), byte(bg.b), 255);
        SDL_Rect all{0, 0, vp.w, vp.h};
        SDL_RenderFillRect(sdl_, &all);
    }

    // Orthographic, so world → screen is affine: read it off three points
    // around the eye, and place objects from the eye. Read off the world's
    // origin instead, a camera far from it (the host's panels) would get its
    // scale a little wrong and multiply that by its distance: shapes hundreds
    // of pixels off at any size but a few.
    const Vec3 eye = cam.transform().position();
    const float z = eye.z + 1.0f;
    Vec3 s0 = cam.worldToScreenPoint({eye.x, eye.y, z});
    Vec3 sx = cam.worldToScreenPoint({eye.x + 1, eye.y, z}) - s0;
    Vec3 sy = cam.worldToScreenPoint({eye.x, eye.y + 1, z}) - s0;
    // Takes points relative to the eye and gives viewport coordinates with y downwards: with the
    // top at 600, a screen y of 100 becomes 500.
    Affine2 view{sx.x, -sx.y, sy.x, -sy.y, s0.x - static_cast<float>(left), static_cast<float>(top) - s0.y};

    mesh_.clear();
    // The default end is the largest size_t, cut here to the real count.
    to = std::min(to, items_.size());
    for (std::size_t i = from; i < to; ++i) {
        const Item& it = items_[i];
        if (!cam.sees(*it.object)) continue;
        ++stats_.drawn;
        if (auto* sr = dynamic_cast<ShapeRenderer*>(it.renderer)) {
            const Transform& t = it.object->transform();
            Vec3 o = t.transformPoint({0, 0, 0});
            Vec3 ex = t.transformPoint({1, 0, 0}) - o;
            Vec3 ey = t.transformPoint({0, 1, 0}) - o;
            // The eye is subtracted because view expects positions measured from it.
            Affine2 m = view.then(Affine2{ex.x, ex.y, ey.x, ey.y, o.x - eye.x, o.y - eye.y});
            if (sr->cached && drawPicture(*sr, m, vp)) continue;
            // flush() sends quads before the mesh whatever came first, so a change of kind must
            // empty the other queue to keep the order.
            if (!quadIndices_.empty()) flush();
            for (const Shape& s : sr->shapes) mesh_.add(s, m, sr->material().color);
        } else if (auto* tl = dynamic_cast<TextLabel*>(it.renderer)) {
            if (!mesh_.empty()) flush();
            if (!text_->draw(*tl, *it.object, cam, vp)) SDL_RenderSetViewport(sdl_, &vp);
        }
    }
    // Must happen before another viewport or target is set, as the queues are relative to this
    // one.
    flush();
}

// Draws the renderer's art from the atlas, as a queued quad or, without batching, as an immediate
// copy. On false nothing of it was drawn and the caller adds its shapes instead.
bool SceneDrawer::drawPicture(const ShapeRenderer& r, const Affine2& m, const SDL_Rect& viewport) {
    const float scale = m.scale() * deviceScale_;
    const PictureCache::Picture* p = pictures_->find(r, scale);
    if (!p) {
        // Making one draws into the atlas: what waits goes first, in order.
        flush();
        p = pictures_->make(r, scale);
        // Making a picture draws elsewhere, so the viewport is set again even when it failed.
        SDL_RenderSetViewport(sdl_, &viewport);
        if (!p) return false;
    }
    // A picture made at 2.0 and wanted at 2.1 is 5% off and marks the frame; at 2.01 it is 0.5%
    // off and passes.
    if (std::fabs(scale / p->scale - 1) >= 0.01f) unsettled_ = true;
    if (!pictures_->batched()) {
        // Software drawing: a copy of whole pixels is exact; stretched or turned art is drawn as shapes.
        const bool upright = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0 && m.d < 0;
        // d is negative for upright art because the view turns y downwards.
        if (!upright || std::fabs(scale / p->scale - 1) >= 0.01f) return false;
        // The copy below is immediate, so whatever waits has to be painted first.
        flush();
        const Vec2 tl = m.apply({p->localMin.x, p->localMax.y});
        const float d = deviceScale_;
        // Rounds in device pixels, then goes back to drawing units: at scale 2, 10.3 becomes 20.6,
        // then 21, then 10.5.
        const SDL_FRect dst{std::round(tl.x * d) / d, std::round(tl.y * d) / d, static_cast<float>(p->region.w) / d,
                            static_cast<float>(p->region.h) / d};
        const Color c = r.material().color;
        SDL_SetTextureColorMod(pictures_->atlas(), byte(c.r), byte(c.g), byte(c.b));
        SDL_SetTextureAlphaMod(pictures_->atlas(), byte(c.a));
        SDL_RenderCopyF(sdl_, pictures_->atlas(), &p->region, &dst);
        ++stats_.pictures;
        stats_.triangles += 2;
        return true;
    }
    if (!mesh_.empty()) flush();

    const float aw = static_cast<float>(pictures_->atlasWidth()), ah = static_cast<float>(pictures_->atlasHeight());
    // Texture coordinates are fractions of the atlas: a region at 64, 32 wide, in a 256 atlas
    // spans 0.25 to 0.375.
    const float u0 = static_cast<float>(p->region.x) / aw, u1 = static_cast<float>(p->region.x + p->region.w) / aw;
    const float v0 = static_cast<float>(p->region.y) / ah, v1 = static_cast<float>(p->region.y + p->region.h) / ah;
    Vec2 tl = m.apply({p->localMin.x, p->localMax.y}), tr = m.apply({p->localMax.x, p->localMax.y});
    Vec2 bl = m.apply({p->localMin.x, p->localMin.y}), br = m.apply({p->localMax.x, p->localMin.y});
    // Upright and at its own size: on whole device pixels, as sharp as it was made.
    if (std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0 && m.d < 0 && std::fabs(scale / p->scale - 1) < 0.01f) {
        const float d = deviceScale_;
        // One shift for all four corners keeps the size; rounding each corner alone could stretch
        // the picture.
        const Vec2 shift{std::round(tl.x * d) / d - tl.x, std::round(tl.y * d) / d - tl.y};
        tl = tl + shift;
        tr = tr + shift;
        bl = bl + shift;
        br = br + shift;
    }
    Color c = r.material().color;
    // Premultiplied art needs a premultiplied tint: white at alpha 0.5 becomes 0.5 in all four
    // channels, or faded art would come out too bright.
    if (pictures_->premultiplied()) c = Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    const SDL_Color tint{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    // Indices count from the start of the shared queue: with four vertices waiting, the triangles
    // are 4, 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(quads_.size());
    quads_.push_back({{tl.x, tl.y}, tint, {u0, v0}});
    quads_.push_back({{tr.x, tr.y}, tint, {u1, v0}});
    quads_.push_back({{br.x, br.y}, tint, {u1, v1}});
    quads_.push_back({{bl.x, bl.y}, tint, {u0, v1}});
    quadIndices_.insert(quadIndices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    ++stats_.pictures;
    return true;
}

// Sends what waits and empties the queues, even when SDL reports an error, so a failed batch is
// dropped and not sent again. With nothing waiting it does nothing.
void SceneDrawer::flush() {
    if (!quadIndices_.empty()) {
        if (SDL_RenderGeometry(sdl_, pictures_->atlas(), quads_.data(), static_cast<int>(quads_.size()), quadIndices_.data(),
                               static_cast<int>(quadIndices_.size())) != 0) {
            // Static, so a lasting failure is logged once and not in each frame.
            static bool logged = false;
            if (!logged) log_.error(std::string("SDL_RenderGeometry (pictures): ") + SDL_GetError());
            logged = true;
        }
        stats_.triangles += static_cast<int>(quadIndices_.size() / 3);
        ++stats_.batches;
        quads_.clear();
        quadIndices_.clear();
    }
    if (mesh_.empty()) return;
    // Untextured geometry uses the renderer's blend mode, which the background fill leaves at
    // none; translucent shapes would come out solid.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    const auto& v = mesh_.vertices();
    const auto& idx = mesh_.indices();
    if (SDL_RenderGeometry(sdl_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size())) != 0) {
        static bool logged = false;
        if (!logged) log_.error(std::string("SDL_RenderGeometry: ") + SDL_GetError());
        logged = true;
    }
    stats_.triangles += static_cast<int>(idx.size() / 3);
    ++stats_.batches;
    mesh_.clear();
}

}  // namespace platform
