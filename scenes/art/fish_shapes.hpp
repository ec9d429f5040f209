#pragma once
// Geometry the fish art shares: body outlines, colour shades, small shapes.

#include <cmath>
#include <vector>

#include "scenes/art/art.hpp"

namespace scenes::art::fishkit {

inline Color mix(Color a, Color b, float t) { return platform::lerp(a, b, t); }
inline Color lighter(Color c, float t) { return mix(c, Color{1, 1, 1, c.a}, t); }
inline Color darker(Color c, float t) { return mix(c, Color{0, 0, 0, c.a}, t); }
inline Color alpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }

inline const Color kInk = Color::hex(0x23263a);
inline const Color kWhite = Color::hex(0xffffff);

// A body outline: a superellipse about (cx, cy), `a` half long, `top` and
// `bottom` high, blunter or pointier at the nose (front) than at the tail.
struct Profile {
    float cx = 0, cy = 0, a = 0.3f, top = 0.23f, bottom = 0.23f;
    float front = 2, back = 2;

    float h(float x) const {
        const float u = (x - cx) / a;
        if (std::fabs(u) >= 1) return 0;
        const float p = u > 0 ? front : back;
        return std::pow(1 - std::pow(std::fabs(u), p), 1 / p);
    }
    float yTop(float x) const { return cy + top * h(x); }
    float yBottom(float x) const { return cy - bottom * h(x); }
    float x0() const { return cx - a; }
    float x1() const { return cx + a; }
    // x at fraction u of the half length (-1 tail end, +1 nose).
    float at(float u) const { return cx + a * u; }
    bool inside(Vec2 p, float margin) const {
        return p.x > x0() && p.x < x1() && p.y < yTop(p.x) - margin && p.y > yBottom(p.x) + margin;
    }
    Profile grown(float by) const {
        Profile g = *this;
        g.a += by;
        g.top += by;
        g.bottom += by;
        return g;
    }
    std::vector<Vec2> outline(int n = 36) const {
        std::vector<Vec2> pts;
        for (int i = 0; i <= n / 2; ++i) {  // top, tail to nose
            const float x = x0() + (x1() - x0()) * static_cast<float>(i) / static_cast<float>(n / 2);
            pts.push_back({x, yTop(x)});
        }
        for (int i = n / 2 - 1; i > 0; --i) {  // bottom, nose to tail
            const float x = x0() + (x1() - x0()) * static_cast<float>(i) / static_cast<float>(n / 2);
            pts.push_back({x, yBottom(x)});
        }
        return pts;
    }
    // The body between xa and xb, top to bottom: a stripe that never leaves it.
    std::vector<Vec2> band(float xa, float xb, int n = 8) const {
        xa = std::max(xa, x0() + 0.002f);
        xb = std::min(xb, x1() - 0.002f);
        std::vector<Vec2> pts;
        for (int i = 0; i <= n; ++i) {
            const float x = xa + (xb - xa) * static_cast<float>(i) / static_cast<float>(n);
            pts.push_back({x, yTop(x)});
        }
        for (int i = n; i >= 0; --i) {
            const float x = xa + (xb - xa) * static_cast<float>(i) / static_cast<float>(n);
            pts.push_back({x, yBottom(x)});
        }
        return pts;
    }
};

// Points of an arc about c, radii (rx, ry), from angle a0 to a1 in degrees.
inline std::vector<Vec2> arc(Vec2 c, float rx, float ry, float a0, float a1, int n = 12) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= n; ++i) {
        const float t = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n)) * 3.14159265f / 180;
        pts.push_back({c.x + rx * std::cos(t), c.y + ry * std::sin(t)});
    }
    return pts;
}

// A small round dot as a polygon: at a fish's size a dozen sides look round
// and cost a fraction of an exact circle's triangles.
inline Shape dot(Vec2 c, float r, Color col, int sides = 12) {
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) {
        const float t = static_cast<float>(i) * 2 * 3.14159265f / static_cast<float>(sides);
        pts.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
    }
    return Shape::polygon(std::move(pts), col);
}

// A four-pointed sparkle.
inline Shape sparkle(Vec2 c, float r, Color col) {
    const float k = r * 0.28f;
    return Shape::polygon({{c.x, c.y + r}, {c.x + k, c.y + k}, {c.x + r, c.y}, {c.x + k, c.y - k},
                           {c.x, c.y - r}, {c.x - k, c.y - k}, {c.x - r, c.y}, {c.x - k, c.y + k}},
                          col);
}

// Every shape moved by `by` and scaled by `s` about the origin.
inline void place(std::vector<Shape>& shapes, float s, Vec2 by = {}) {
    for (Shape& sh : shapes) {
        for (Vec2& p : sh.points) p = {p.x * s + by.x, p.y * s + by.y};
        sh.center = {sh.center.x * s + by.x, sh.center.y * s + by.y};
        if (sh.kind == Shape::Kind::Ellipse || sh.kind == Shape::Kind::RoundedRect) {
            sh.size = {sh.size.x * s, sh.size.y * s};
            sh.cornerRadius *= s;
        }
        if (sh.kind == Shape::Kind::Stroke) sh.strokeWidth *= s;
    }
}

// Turned by `degrees` about the origin (ellipses keep their axes: use them round).
inline void turn(std::vector<Shape>& shapes, float degrees) {
    const float t = degrees * 3.14159265f / 180, c = std::cos(t), s = std::sin(t);
    auto r = [&](Vec2 p) { return Vec2{p.x * c - p.y * s, p.x * s + p.y * c}; };
    for (Shape& sh : shapes) {
        for (Vec2& p : sh.points) p = r(p);
        sh.center = r(sh.center);
    }
}

// Belly up: every shape mirrored about y = 0, gradients included.
inline void flipY(std::vector<Shape>& shapes) {
    for (Shape& s : shapes) {
        for (Vec2& p : s.points) p.y = -p.y;
        s.center.y = -s.center.y;
        if (s.gradient) std::swap(s.color, s.color2);
    }
}

}  // namespace scenes::art::fishkit
