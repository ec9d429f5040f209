#include <algorithm>
#include <cmath>

#include "scenes/art/art.hpp"

namespace scenes::art {
namespace {

// Neutrals: the game's palette multiplies these, so light values keep hues bright.
const Color kPanel = Color::hex(0xffffff);
const Color kPanelShade = Color::hex(0xe6eaee);
const Color kEdge = Color::hex(0xd2d8de);
const Color kSpike = Color::hex(0xb7c0c9);
const Color kSpikeLit = Color::hex(0xd8dee4);

constexpr float kSpikeHalfBase = 0.19f;
constexpr float kWallThickness = 0.7f;
constexpr float kBandDepth = 2.0f;

// A spike standing on y = 0 pointing down (dir = -1) or up (+1), lit on its left face.
void spike(std::vector<Shape>& out, float x, float dir) {
    const float root = -dir * 0.02f;  // sink the base into the band: no seam
    const float tip = dir * kSpikeLength;
    out.push_back(Shape::polygon({{x - kSpikeHalfBase, root}, {x, tip}, {x + kSpikeHalfBase, root}}, kSpike));
    out.push_back(Shape::polygon({{x - kSpikeHalfBase, root}, {x, tip}, {x, root}}, kSpikeLit));
}

std::vector<Shape> band(float width, float dir) {
    std::vector<Shape> out;
    // The band lies on the side away from the playfield: above for the ceiling (dir -1).
    const float c = -dir * kBandDepth / 2;
    Shape body = Shape::roundedRect({0, c}, {width, kBandDepth}, 0, dir < 0 ? kPanelShade : kPanel);
    out.push_back(body.withGradient(dir < 0 ? kPanel : kPanelShade));
    out.push_back(Shape::roundedRect({0, -dir * 0.03f}, {width, 0.06f}, 0, kEdge));
    const int count = std::max(1, static_cast<int>(std::floor(width / (2 * kSpikeHalfBase + 0.06f))));
    const float step = width / static_cast<float>(count);
    for (int i = 0; i < count; ++i) spike(out, -width / 2 + step * (static_cast<float>(i) + 0.5f), dir);
    return out;
}

}  // namespace

std::vector<Shape> sideWall(float height, bool rightWall) {
    const float s = rightWall ? 1.0f : -1.0f;
    std::vector<Shape> out;
    Shape panel = Shape::roundedRect({s * kWallThickness / 2, 0}, {kWallThickness, height}, 0, kPanel);
    out.push_back(panel.withGradient(kPanelShade));
    out.push_back(Shape::roundedRect({s * 0.03f, 0}, {0.06f, height}, 0, kEdge));
    return out;
}

std::vector<Shape> ceiling(float width) { return band(width, -1); }

std::vector<Shape> floorBand(float width) { return band(width, 1); }

std::vector<Shape> wallObstacle() {
    const float h = kObstacleHeight / 2;
    std::vector<Shape> out;
    // The root stays inside the wall; only the point shows when it slides out.
    out.push_back(Shape::roundedRect({-0.06f, 0}, {0.16f, kObstacleHeight + 0.04f}, 0.04f, kEdge));
    out.push_back(Shape::polygon({{0, h}, {kObstacleReach, 0}, {0, -h}}, kSpike));
    out.push_back(Shape::polygon({{0, h}, {kObstacleReach, 0}, {0, 0}}, kSpikeLit));
    return out;
}

}  // namespace scenes::art
