#pragma once
// Turns vector shapes into coloured triangles in pixel space, with a one-pixel
// alpha fringe on every edge so outlines look smooth on any renderer backend
// (llvmpipe and the software renderer do no multisampling).

#include <SDL.h>

#include <vector>

#include "platform/render/shapes.hpp"

namespace platform {

// Local point to pixel: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Geometric mean of the axis scales, used to size strokes and curve steps.
    float scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
    // this ∘ o: first o, then this.
    Affine2 then(const Affine2& o) const;
};

class ShapeMesh {
public:
    // Keeps the buffers' capacity, so a frame after the first allocates nothing.
    void clear() {
        vertices_.clear();
        indices_.clear();
    }
    void add(const Shape& s, const Affine2& toPixels, Color tint);

    bool empty() const { return indices_.empty(); }
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    void outline(const Shape& s, float pixelScale);
    void arc(Vec2 centre, Vec2 radii, float from, float to, int steps);
    void fillOutline(const Shape& s, const Affine2& m, Color tint);
    void addStroke(const Shape& s, const Affine2& m, Color tint);
    void triangulate(int base, float orientation);
    SDL_Color colourAt(const Shape& s, float localY, float minY, float maxY, Color tint, float alpha) const;

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // Scratch, reused shape to shape.
    std::vector<Vec2> local_, px_, normals_;
    std::vector<int> ring_;
};

}  // namespace platform
