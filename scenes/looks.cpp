#include "scenes/looks.hpp"

#include "platform/render/renderer.hpp"
#include "scenes/level.hpp"

namespace scenes::looks {

using namespace platform;

namespace {
ShapeRenderer& shapes(GameObject& o) {
    if (auto* r = o.get<ShapeRenderer>()) return *r;
    return o.add<ShapeRenderer>();
}
}  // namespace

void fish(GameObject& model) {
    auto& r = shapes(model);
    r.shapes.push_back(Shape::polygon({{-0.30f, 0}, {-0.48f, 0.2f}, {-0.48f, -0.2f}}, Color::hex(0xf3590d)));
    r.shapes.push_back(Shape::ellipse({0.02f, 0}, {0.66f, 0.46f}, Color::hex(0xff8a3d)));
    r.shapes.push_back(Shape::circle({0.17f, 0.06f}, 0.07f, Color::hex(0xffffff)));
    r.shapes.push_back(Shape::circle({0.19f, 0.06f}, 0.035f, Color::hex(0x1d1d2b)));
}

void wall(GameObject& wall, bool) {
    auto& r = shapes(wall);
    r.shapes.push_back(Shape::roundedRect({0, 0}, {level::wallThickness, 12}, 0, Color::hex(0xffffff)));
}

void slab(GameObject& slab, bool) {
    auto& r = shapes(slab);
    r.shapes.push_back(Shape::roundedRect({0, 0}, {8, level::slabThickness}, 0, Color::hex(0xffffff)));
}

void obstacle(GameObject& obstacle, bool onLeftWall) {
    auto& r = shapes(obstacle);
    const float s = onLeftWall ? 1.0f : -1.0f;
    const float h = level::obstacleHeight / 2;
    r.shapes.push_back(Shape::polygon({{-s * 0.3f, h}, {s * 0.28f, 0}, {-s * 0.3f, -h}}, Color::hex(0xffffff)));
}

void bubble(GameObject& bubble, int) {
    auto& r = shapes(bubble);
    r.shapes.push_back(Shape::circle({0, 0}, 0.09f, Color{1, 1, 1, 0.8f}));
}

void coin(GameObject& coin) {
    auto& r = shapes(coin);
    r.shapes.push_back(Shape::circle({0, 0}, level::coinRadius, Color::hex(0xf5b800)));
    r.shapes.push_back(Shape::circle({0, 0}, level::coinRadius * 0.7f, Color::hex(0xffd84a)));
}

}  // namespace scenes::looks
