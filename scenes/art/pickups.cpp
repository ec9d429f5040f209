/*
 * Draws the bubble, the coin and the score's backdrop as lists of flat shapes, and resizes or
 * moves such lists. The drawings are centred on the origin with their measures given as fractions
 * of r, so a new radius keeps the proportions. Later shapes lie over earlier ones, so their order
 * in a list matters.
 */
#include <cmath>

#include "scenes/art/art.hpp"

namespace scenes::art {
namespace {

// Point n would fall on point 0 again, so it is left out: 32 points step by 11.25 degrees and end
// at 348.75.
std::vector<Vec2> circlePoints(float r, int n) {
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
        float a = 2 * platform::kPi * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

}  // namespace

// Scales about the origin before shifting, so `by` is in the result's units: x = 0.5 with s = 2
// and by.x = 1 lands at 2. Sizes, radii and stroke widths only scale.
std::vector<Shape> scaled(std::vector<Shape> shapes, float s, Vec2 by) {
    for (auto& sh : shapes) {
        for (auto& p : sh.points) p = {p.x * s + by.x, p.y * s + by.y};
        sh.center = {sh.center.x * s + by.x, sh.center.y * s + by.y};
        sh.size = {sh.size.x * s, sh.size.y * s};
        sh.cornerRadius *= s;
        sh.strokeWidth *= s;
    }
    return shapes;
}

std::vector<Shape> bubble(float r) {
    return {
        Shape::circle({0, 0}, r, Color::hex(0xffffff, 0.18f)),
        Shape::stroke(circlePoints(r * 0.9f, 32), r * 0.18f, Color::hex(0xffffff, 0.8f), true),
        Shape::ellipse({-0.34f * r, 0.38f * r}, {0.46f * r, 0.28f * r}, Color::hex(0xffffff, 0.9f)),
    };
}

std::vector<Shape> coin(float r) {
    // The rim sits 0.04r lower, so 0.12r of it shows above this face and 0.2r below.
    Shape face = Shape::circle({0, 0}, r * 0.84f, Color::hex(0xffd84e));
    return {
        Shape::circle({0, -0.04f * r}, r, Color::hex(0xd98c0b)),  // rim, a touch lower: thickness
        face.withGradient(Color::hex(0xffb52b)),
        Shape::stroke(circlePoints(r * 0.6f, 40), r * 0.08f, Color::hex(0xe9a11c, 0.85f), true),
        Shape::polygon({{0, 0.3f * r}, {0.22f * r, 0}, {0, -0.3f * r}, {-0.22f * r, 0}}, Color::hex(0xffe79a)),
        Shape::polygon({{-0.56f * r, 0.24f * r}, {-0.26f * r, 0.56f * r}, {-0.08f * r, 0.46f * r}, {-0.46f * r, 0.06f * r}},
                       Color::hex(0xffffff, 0.55f)),
        Shape::circle({0.42f * r, 0.42f * r}, 0.07f * r, Color::hex(0xffffff, 0.9f)),
    };
}

std::vector<Shape> scoreBackdrop(float r) {
    return {
        Shape::circle({0, 0}, r, Color::hex(0xffffff)),
        Shape::stroke(circlePoints(r * 0.92f, 96), r * 0.035f, Color::hex(0xe3e8ec), true),
    };
}

}  // namespace scenes::art
