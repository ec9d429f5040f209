#include "scenes/looks.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/render/renderer.hpp"
#include "scenes/art/art.hpp"
#include "scenes/level.hpp"

namespace scenes::looks {

using namespace platform;

namespace {

ShapeRenderer& shapes(GameObject& o) {
    if (auto* r = o.get<ShapeRenderer>()) return *r;
    return o.add<ShapeRenderer>();
}

// Art is drawn about its own origin; objects put their bodies' centres there.
std::vector<Shape> moved(std::vector<Shape> list, Vec2 by, bool mirrorX = false, float scaleY = 1) {
    for (auto& s : list) {
        auto at = [&](Vec2 p) { return Vec2{(mirrorX ? -p.x : p.x) + by.x, p.y * scaleY + by.y}; };
        for (auto& p : s.points) p = at(p);
        s.center = at(s.center);
        if (s.kind != Shape::Kind::Polygon && s.kind != Shape::Kind::Stroke) {
            s.size.y *= scaleY;
            s.cornerRadius *= std::min(1.0f, scaleY);
        }
    }
    return list;
}

void append(ShapeRenderer& r, std::vector<Shape> list) {
    r.shapes.insert(r.shapes.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
}

}  // namespace

void wall(GameObject& wall, bool left) {
    // The object sits at the wall body's centre; the art's inner face is at its x = 0.
    const float face = left ? level::wallThickness / 2 : -level::wallThickness / 2;
    append(shapes(wall), moved(art::sideWall(14, !left), {face, 0}));
}

void slab(GameObject& slab, bool ceiling) {
    // Spike tips just past the body's face, so touching one is touching the spikes.
    const float face = ceiling ? -level::slabThickness / 2 : level::slabThickness / 2;
    const float lift = ceiling ? art::kSpikeLength - 0.06f : -(art::kSpikeLength - 0.06f);
    const float width = 2 * (level::wallInnerX + 0.1f);
    append(shapes(slab), moved(ceiling ? art::ceiling(width) : art::floorBand(width), {0, face + lift}));
}

void obstacle(GameObject& obstacle, bool onLeftWall) {
    // The object's centre is half a reach out from the wall; the art's base sits on the wall.
    const float base = onLeftWall ? -level::obstacleReach / 2 : level::obstacleReach / 2;
    append(shapes(obstacle),
           moved(art::wallObstacle(), {base, 0}, !onLeftWall, level::obstacleHeight / art::kObstacleHeight));
}

void bubble(GameObject& bubble, int kind) {
    // Bubbles are made many times a second: their drawing is built once.
    static const std::vector<Shape> drawn[] = {art::bubble(0.11f), art::bubble(0.13f), art::bubble(0.15f)};
    auto& r = shapes(bubble);
    r.shapes = drawn[kind % 3];
    r.sortingOrder = 15;
}

void coin(GameObject& coin) { append(shapes(coin), art::coin(level::coinRadius)); }

void scoreBackdrop(GameObject& backdrop) {
    auto& r = shapes(backdrop);
    append(r, art::scoreBackdrop());
    r.material().color = Color{1, 1, 1, 0.14f};  // a glow behind the number, the water shows through
    r.sortingLayer = "Zadnji";
    r.sortingOrder = 5;
}

}  // namespace scenes::looks
