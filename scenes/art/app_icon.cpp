/*
 * Composes the icon as one list of shapes, back to front: the tile, a spike, three bubbles and the
 * fish on top. Tile and spike take the first entries of the game's palettes. The fish is measured
 * first, then scaled and centred from its bounding box, so a change to its drawing still fits the
 * tile.
 */
#include "scenes/art/app_icon.hpp"

#include <algorithm>
#include <limits>

#include "scenes/art/fish_art.hpp"
#include "scenes/art/fish_shapes.hpp"
#include "scenes/palettes.hpp"

namespace scenes::art {

namespace {

using fishkit::darker;
using fishkit::lighter;

// Starts inside out, with the minimum at the largest float and the maximum at its negative, so the
// first point added sets all four sides.
struct Box {
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    void add(Vec2 p) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
};

// Polygons and strokes are measured by their points, so a stroke's width is not counted; other
// kinds by centre and full size.
Box bounds(const std::vector<Shape>& shapes) {
    Box b;
    for (const Shape& s : shapes) {
        if (s.kind == Shape::Kind::Polygon || s.kind == Shape::Kind::Stroke) {
            for (Vec2 p : s.points) b.add(p);
        } else {
            b.add({s.center.x - s.size.x / 2, s.center.y - s.size.y / 2});
            b.add({s.center.x + s.size.x / 2, s.center.y + s.size.y / 2});
        }
    }
    return b;
}

// Scales about the origin, then moves; a tint multiplies every colour.
void place(std::vector<Shape>& out, std::vector<Shape> shapes, float scale, Vec2 at, Color tint = {}) {
    for (Shape& s : scaled(std::move(shapes), scale, at)) {
        s.color = s.color * tint;
        s.color2 = s.color2 * tint;
        out.push_back(std::move(s));
    }
}

}  // namespace

std::vector<Shape> appIcon() {
    const Color water = palettes::background()[0];
    const Color spikes = palettes::obstacles()[0];
    std::vector<Shape> out;
    out.push_back(Shape::roundedRect({0.5f, 0.5f}, {0.92f, 0.92f}, 0.2f, lighter(water, 0.25f)).withGradient(darker(water, 0.12f)));

    // A spike out of the right edge, pointing at the fish.
    out.push_back(Shape::polygon({{0.96f, 0.3f}, {0.96f, 0.52f}, {0.74f, 0.41f}}, spikes));

    // Each bubble is smaller and fainter than the one before.
    place(out, bubble(), 0.5f, {0.2f, 0.7f}, Color{0.9f, 0.97f, 1, 0.95f});
    place(out, bubble(), 0.32f, {0.13f, 0.55f}, Color{0.9f, 0.97f, 1, 0.85f});
    place(out, bubble(), 0.22f, {0.24f, 0.45f}, Color{0.9f, 0.97f, 1, 0.75f});

    const std::vector<Shape> fish = fishPicture(fishModel(1));
    const Box b = bounds(fish);
    // The longer side of the fish becomes 0.6 of the tile: a box of 0.8 by 0.5 gives a scale of
    // 0.75.
    const float scale = 0.6f / std::max(b.maxX - b.minX, b.maxY - b.minY);
    const Vec2 centre{(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
    // Scaling is about the origin, which moves the box's centre too, so the scaled centre is
    // subtracted. With centre.x 0.04 and scale 0.75 the move is 0.45, and 0.03 + 0.45 lands on
    // 0.48.
    place(out, fish, scale, {0.48f - centre.x * scale, 0.56f - centre.y * scale});
    return out;
}

}  // namespace scenes::art
