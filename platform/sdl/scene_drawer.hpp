#pragma once
// Draws every camera's view of the live scene into an SDL renderer's current
// target. Shared by the window and the offscreen display.
//
// Each draw writes down what the frame's pixels depend on (the screen, every
// camera's view, and each drawn renderer's place, colour and content), so a
// frame that would look the same as the last one drawn can be left undrawn.
//
// With the layer cache on, the still back of the first camera's view (the
// renderers at the front of its drawing order that did not change since the
// frame before: the water, the walls, a dialog's panel) is drawn once into a
// texture and copied in later frames until something in it changes; what
// lies in front of it is drawn on top as before, so the pixels stay the same.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/shape_mesh.hpp"

namespace platform {

class Camera;
class Engine;
class GameObject;
class Renderer;
class ShapeRenderer;
class TextRenderer;

class SceneDrawer {
public:
    SceneDrawer(SDL_Renderer* renderer, Log& log);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // The target is engine.screen() pixels large; the caller keeps them in step.
    void draw(Engine& engine);
    // Draws only when the frame would look different from the last one drawn
    // (or the target lost it: forget()); false when nothing was drawn.
    bool drawIfChanged(Engine& engine);
    // The target no longer holds the last frame drawn: the next draw draws.
    void forget() { haveLast_ = false; }
    // Keeps the still back of the scene in a texture (needs render targets).
    void setLayerCache(bool on);

    // Figures from the last draw, for tests and the benchmark.
    struct Stats {
        int cameras = 0;
        int drawn = 0;      // renderers drawn, summed over cameras
        int triangles = 0;
        int batches = 0;    // SDL_RenderGeometry calls
        int pictures = 0;   // cached art drawn as a picture
        int unchanged = 0;  // frames left undrawn since the last draw, as they looked the same
        int fromLayer = 0;  // renderers that came from the cached back layer
        int layersMade = 0; // times the back layer was drawn anew, since the drawer began
    };
    const Stats& stats() const { return stats_; }
    const PictureCache& pictures() const { return *pictures_; }

private:
    struct Item {
        Renderer* renderer;
        GameObject* object;
        int layer;
        int order;
        float z;
    };
    void collect(Engine& engine);
    void prepare(Engine& engine);
    void render(Engine& engine);
    void record(Engine& engine);
    // Draws the camera's items [from, to) of items_ (its background too when `fill`).
    void drawCamera(const Camera& cam, int screenW, int screenH, std::size_t from = 0, bool fill = true,
                    std::size_t to = static_cast<std::size_t>(-1));
    // Puts the still back layer of `cam` on the target; the items it holds (0: none).
    std::size_t backLayer(const Camera& cam, int w, int h, bool settled);
    std::size_t recordedUpTo(std::size_t items) const;
    bool drawPicture(const ShapeRenderer& r, const Affine2& m, const SDL_Rect& viewport);
    void flush();

    SDL_Renderer* sdl_;
    Log& log_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<PictureCache> pictures_;
    std::vector<Item> items_;
    ShapeMesh mesh_;
    // Quads of pictures, waiting like the mesh; only one of the two holds any at a time.
    std::vector<SDL_Vertex> quads_;
    std::vector<int> quadIndices_;
    float deviceScale_ = 1;  // device pixels per drawing coordinate
    Stats stats_;
    // What the frame being drawn and the last one drawn depend on, word by word.
    std::vector<std::uint64_t> record_, last_;
    std::vector<std::size_t> itemStart_, lastItemStart_;  // where each item's words begin
    std::size_t headerEnd_ = 0, lastHeaderEnd_ = 0;         // the screen's and cameras' words
    bool layersOn_ = false;
    SDL_Texture* layer_ = nullptr;
    int layerW_ = 0, layerH_ = 0;
    std::size_t layerItems_ = 0;
    std::vector<std::uint64_t> layerRecord_;  // the words the layer was drawn from
    int layersMade_ = 0;
    bool haveLast_ = false;
    // The last draw stretched a picture made at another size, which the next
    // draw may make again: that frame is no promise of the next.
    bool unsettled_ = false;
};

}  // namespace platform
