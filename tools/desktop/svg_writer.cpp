/*
 * Turns a list of shapes in the unit square into the text of an SVG picture. toSvg() walks the
 * shapes in order, and since SVG paints in document order, later shapes cover earlier ones. Each
 * shape adds one element to the body, and a filled shape with a gradient also adds a definition
 * that its fill refers to by id. Small helpers write colours and numbers and turn the y axis over,
 * as shapes count y upwards and SVG downwards.
 */
#include "tools/desktop/svg_writer.hpp"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace desktop {

using platform::Color;
using platform::Shape;
using platform::Vec2;

namespace {

// Clamping keeps each channel to two digits, so the text fits the buffer: "#", six digits and the
// closing zero. Adding 0.5 rounds to the nearest value: 0.5 gives 128, written "80". Alpha is not
// included; callers write it as an opacity.
std::string hex(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    return buf;
}

// The unit square, y up, onto the picture's pixels, y down.
Vec2 px(Vec2 p, float size) { return {p.x * size, (1 - p.y) * size}; }

// Pairs as SVG wants them, "x,y x,y". With size 256, the points (0, 1) and (1, 0) give
// "0.000,0.000 256.000,256.000".
std::string points(const std::vector<Vec2>& pts, float size) {
    std::string out;
    for (Vec2 p : pts) {
        const Vec2 q = px(p, size);
        out += (out.empty() ? "" : " ") + num(q.x) + "," + num(q.y);
    }
    return out;
}

}  // namespace

std::string toSvg(const std::vector<Shape>& shapes, int size) {
    const float s = static_cast<float>(size);
    // Kept apart because definitions and elements come up in the same pass but go to different
    // places in the file.
    std::ostringstream defs, body;
    int gradients = 0;
    for (const Shape& shape : shapes) {
        std::string fill = hex(shape.color);
        std::string opacity = shape.color.a < 1 ? " fill-opacity=\"" + num(shape.color.a) + "\"" : "";
        if (shape.gradient && shape.kind != Shape::Kind::Stroke) {
            // Top colour to bottom colour over the shape's own height, as the game shades it.
            const std::string id = "g" + std::to_string(++gradients);
            defs << "<linearGradient id=\"" << id << "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                 << "<stop offset=\"0\" stop-color=\"" << hex(shape.color) << "\" stop-opacity=\"" << num(shape.color.a) << "\"/>"
                 << "<stop offset=\"1\" stop-color=\"" << hex(shape.color2) << "\" stop-opacity=\"" << num(shape.color2.a) << "\"/>"
                 << "</linearGradient>\n";
            fill = "url(#" + id + ")";
            // The stops already carry the alpha; a fill-opacity beside them would apply it a
            // second time.
            opacity.clear();
        }
        switch (shape.kind) {
            case Shape::Kind::Polygon:
                body << "<polygon points=\"" << points(shape.points, s) << "\" fill=\"" << fill << "\"" << opacity << "/>\n";
                break;
            case Shape::Kind::Ellipse: {
                const Vec2 c = px(shape.center, s);
                // The shape's size is its full width and height, while SVG takes radii: a width of
                // 0.5 at size 256 gives rx 64.
                body << "<ellipse cx=\"" << num(c.x) << "\" cy=\"" << num(c.y) << "\" rx=\"" << num(shape.size.x * s / 2)
                     << "\" ry=\"" << num(shape.size.y * s / 2) << "\" fill=\"" << fill << "\"" << opacity << "/>\n";
                break;
            }
            case Shape::Kind::RoundedRect: {
                // SVG places a rectangle by its top left corner, and with y up the top is the
                // centre plus half the height. Centre (0.5, 0.5) and size 0.5 give (0.25, 0.75),
                // which lands on pixel (64, 64).
                const Vec2 corner = px({shape.center.x - shape.size.x / 2, shape.center.y + shape.size.y / 2}, s);
                body << "<rect x=\"" << num(corner.x) << "\" y=\"" << num(corner.y) << "\" width=\"" << num(shape.size.x * s)
                     << "\" height=\"" << num(shape.size.y * s) << "\" rx=\"" << num(shape.cornerRadius * s) << "\" fill=\""
                     << fill << "\"" << opacity << "/>\n";
                break;
            }
            case Shape::Kind::Stroke:
                // A polygon joins its last point to the first, a polyline stays open. Strokes take
                // the plain colour even when the shape has a gradient.
                body << (shape.closed ? "<polygon" : "<polyline") << " points=\"" << points(shape.points, s)
                     << "\" fill=\"none\" stroke=\"" << hex(shape.color) << "\" stroke-width=\"" << num(shape.strokeWidth * s)
                     << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\""
                     << (shape.color.a < 1 ? " stroke-opacity=\"" + num(shape.color.a) + "\"" : "") << "/>\n";
                break;
        }
    }
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size << "\" viewBox=\"0 0 "
        << size << " " << size << "\">\n";
    if (gradients) out << "<defs>\n" << defs.str() << "</defs>\n";
    out << body.str() << "</svg>\n";
    return out.str();
}

}  // namespace desktop
