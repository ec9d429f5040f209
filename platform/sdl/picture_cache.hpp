#pragma once
// Still vector art (a ShapeRenderer marked `cached`) drawn once into a shared
// texture at the size it shows on screen, then drawn as one textured quad: a
// fish of hundreds of triangles costs two, and every picture shares one
// texture, so a screen of them is a single batch.
//
// A picture is made again when its shapes change (they are hashed each time it
// is drawn) or its on-screen scale moves to a new value and stays there (a
// resize); while an animation changes the scale frame to frame, the last
// picture is stretched instead of being made every frame.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/sdl/shape_mesh.hpp"

namespace platform {

// A hash of every shape of `r`: equal for the same art.
std::uint64_t shapesHash(const ShapeRenderer& r);

class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, Log& log);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    struct Picture {
        SDL_Rect region{};        // in the atlas, with its transparent margin
        Vec2 localMin, localMax;  // the region's corners in the renderer's local space
        float scale = 0;          // device pixels per local unit it was made at
    };

    // Call once a frame before drawing: ages the pictures.
    void beginFrame();
    // The picture of `r` usable at `scale` device pixels per local unit, or
    // null when one must be made first (`make`).
    const Picture* find(const ShapeRenderer& r, float scale);
    // Makes the picture of `r` at `scale`. Draws into the atlas, so the caller
    // sends what it has queued first and sets its viewport again after. Null
    // when the art cannot be cached (too large, no texture): draw its shapes.
    const Picture* make(const ShapeRenderer& r, float scale);

    // A place of w × h pixels in the atlas for other still pictures (text).
    // Places last until the atlas fills up and starts again, which bumps
    // `generation()`: a holder of an older place must put its pixels in again.
    // False when there is no room (or no atlas): the holder draws on its own.
    bool place(int w, int h, SDL_Rect& out);
    unsigned generation() const { return generation_; }
    // Called before the atlas starts again, while quads drawn from it may wait unsent.
    void setBeforeReset(std::function<void()> f) { beforeReset_ = std::move(f); }

    SDL_Texture* atlas() const { return atlas_; }
    int atlasWidth() const { return atlasW_; }
    int atlasHeight() const { return atlasH_; }
    // The atlas holds premultiplied colour: quads are tinted accordingly.
    bool premultiplied() const { return premultiplied_; }
    // Pictures and small labels from the atlas go out as one batch of quads.
    // Only where the renderer blends premultiplied colour (OpenGL and GLES);
    // SDL's software renderer places textured triangles a pixel or so off, so
    // there each picture is copied on its own, pixel for pixel.
    bool batched() { return createAtlas() && premultiplied_; }

    // Figures for tests and the benchmark.
    std::uint64_t made() const { return made_; }
    std::size_t held() const { return entries_.size(); }

private:
    struct Entry {
        Picture picture;
        std::uint64_t hash = 0;
        float lastScale = 0;  // the scale asked for the time before
        std::uint64_t lastFrame = 0;
    };
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };

    bool createAtlas();
    bool grow();
    bool allocate(int w, int h, SDL_Rect& out);
    void reset();

    SDL_Renderer* sdl_;
    Log& log_;
    SDL_Texture* atlas_ = nullptr;
    bool failed_ = false;
    bool premultiplied_ = false;
    int atlasW_ = 0, atlasH_ = 0;
    int maxW_ = 0, maxH_ = 0;  // the largest atlas it may grow to
    int side_ = 0;             // the side it is made at next (0: the first side)
    std::vector<Shelf> shelves_;
    int shelvesBottom_ = 0;
    std::unordered_map<const ShapeRenderer*, Entry> entries_;
    std::uint64_t frame_ = 1;
    std::uint64_t resetFrame_ = 0;
    std::uint64_t made_ = 0;
    unsigned generation_ = 1;
    std::function<void()> beforeReset_;
    ShapeMesh mesh_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace platform
