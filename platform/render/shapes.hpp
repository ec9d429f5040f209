#pragma once
// The drawable vocabulary: vector shapes in an object's local space. Every
// shape's colour is multiplied by its renderer's material colour, so palette
// blends and tints recolour whole objects.

#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {

struct Shape {
    enum class Kind { Polygon, Ellipse, RoundedRect, Stroke };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  // Polygon (convex or simple) and Stroke
    Vec2 center;               // Ellipse, RoundedRect
    Vec2 size{1, 1};           // Ellipse: diameters; RoundedRect: width, height
    float cornerRadius = 0;    // RoundedRect
    float strokeWidth = 0.05f; // Stroke: width in world units
    bool closed = false;       // Stroke
    Color color{};             // top colour of a gradient
    Color color2{};            // bottom colour, used when `gradient`
    bool gradient = false;

    static Shape polygon(std::vector<Vec2> pts, Color c) {
        Shape s;
        s.kind = Kind::Polygon;
        s.points = std::move(pts);
        s.color = c;
        return s;
    }
    static Shape ellipse(Vec2 center, Vec2 diameters, Color c) {
        Shape s;
        s.kind = Kind::Ellipse;
        s.center = center;
        s.size = diameters;
        s.color = c;
        return s;
    }
    static Shape circle(Vec2 center, float radius, Color c) { return ellipse(center, {radius * 2, radius * 2}, c); }
    static Shape roundedRect(Vec2 center, Vec2 size, float radius, Color c) {
        Shape s;
        s.kind = Kind::RoundedRect;
        s.center = center;
        s.size = size;
        s.cornerRadius = radius;
        s.color = c;
        return s;
    }
    static Shape stroke(std::vector<Vec2> pts, float width, Color c, bool closed = false) {
        Shape s;
        s.kind = Kind::Stroke;
        s.points = std::move(pts);
        s.strokeWidth = width;
        s.color = c;
        s.closed = closed;
        return s;
    }
    Shape& withGradient(Color bottom) {
        gradient = true;
        color2 = bottom;
        return *this;
    }
};

}  // namespace platform
