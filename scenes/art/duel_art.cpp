/*
 * Builds each duel picture as a list of shapes around the local origin, where later shapes cover
 * earlier ones. Star outlines come from one point generator, which the filled star, its empty slot
 * and the trophy's emblem share. Colours are passed in, except for the trophy's own golds and the
 * translucent whites and blacks used for shine and holes.
 */
#include "scenes/art/duel_art.hpp"

#include <cmath>

namespace scenes::art::duel {

using platform::kPi;

namespace {

// Ten points 36 degrees apart, starting straight up, alternate between the outer radius and inner
// times it. With r 1 and inner 0.45 the first is (0, 1) and the second, at 126 degrees, about
// (-0.26, 0.36).
std::vector<Vec2> starPoints(float r, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float d = i % 2 == 0 ? r : r * inner;
        pts.push_back({d * std::cos(a), d * std::sin(a)});
    }
    return pts;
}

// Here f is the share of brightness kept, so 0.82 darkens slightly; fishkit's function of the same
// name takes the share of black mixed in instead.
Color darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

std::vector<Shape> star(float r, Color fill, Color rim) {
    const auto outer = starPoints(r, 0.45f);
    auto body = Shape::polygon(outer, fill);
    body.withGradient(darker(fill, 0.82f));
    return {body, Shape::stroke(outer, r * 0.1f, rim, true),
            Shape::polygon(starPoints(r * 0.42f, 0.45f), Color{1, 1, 1, 0.35f})};
}

// Uses the same radius and 0.45 ratio as star, so a star of equal r covers its slot exactly. The
// ink's own alpha is replaced.
std::vector<Shape> starSlot(float r, Color ink) {
    const auto outer = starPoints(r, 0.45f);
    return {Shape::polygon(outer, Color{ink.r, ink.g, ink.b, 0.12f}), Shape::stroke(outer, r * 0.09f, Color{ink.r, ink.g, ink.b, 0.45f}, true)};
}

std::vector<Shape> trophy() {
    const Color gold = Color::hex(0xf5b82e), deep = Color::hex(0xc98a0c), shine{1, 1, 1, 0.45f};
    std::vector<Shape> out;
    // Handles first, behind the cup.
    out.push_back(Shape::stroke({{-0.36f, 0.42f}, {-0.55f, 0.40f}, {-0.55f, 0.18f}, {-0.30f, 0.02f}}, 0.09f, deep));
    out.push_back(Shape::stroke({{0.36f, 0.42f}, {0.55f, 0.40f}, {0.55f, 0.18f}, {0.30f, 0.02f}}, 0.09f, deep));
    auto cup = Shape::polygon({{-0.42f, 0.5f}, {0.42f, 0.5f}, {0.30f, 0.02f}, {0.12f, -0.12f}, {-0.12f, -0.12f}, {-0.30f, 0.02f}}, gold);
    cup.withGradient(deep);
    out.push_back(cup);
    // Stem and feet overlap slightly so that no gap shows: the stem runs from -0.11 to -0.41, the
    // cup ends at -0.12 and the upper foot starts at -0.39.
    out.push_back(Shape::roundedRect({0, -0.26f}, {0.12f, 0.3f}, 0.03f, deep));
    out.push_back(Shape::roundedRect({0, -0.46f}, {0.56f, 0.14f}, 0.05f, gold));
    out.push_back(Shape::roundedRect({0, -0.58f}, {0.72f, 0.12f}, 0.05f, deep));
    out.push_back(Shape::polygon({{-0.28f, 0.44f}, {-0.16f, 0.44f}, {-0.14f, 0.12f}, {-0.22f, 0.12f}}, shine));
    for (auto& s : star(0.13f, Color{1, 1, 1, 1}, deep)) {
        // Points and centre both move, because a shape may be placed by either one.
        for (auto& p : s.points) p.y += 0.27f;
        s.center.y += 0.27f;
        out.push_back(s);
    }
    return out;
}

std::vector<Shape> twoPlayers(Color c) {
    std::vector<Shape> out;
    for (float x : {-0.18f, 0.18f}) {
        out.push_back(Shape::circle({x, 0.14f}, 0.12f, c));
        // Bodies 0.3 wide at x = ±0.18 leave a gap of 0.06 between the two figures.
        out.push_back(Shape::roundedRect({x, -0.16f}, {0.3f, 0.26f}, 0.12f, c));
    }
    return out;
}

std::vector<Shape> computer(Color c) {
    std::vector<Shape> out;
    out.push_back(Shape::roundedRect({0, 0}, {0.56f, 0.46f}, 0.08f, c));
    // Translucent black over the head gives a darker shade of whatever colour c is.
    const Color hole{0, 0, 0, 0.4f};
    out.push_back(Shape::circle({-0.12f, 0.05f}, 0.06f, hole));
    out.push_back(Shape::circle({0.12f, 0.05f}, 0.06f, hole));
    out.push_back(Shape::roundedRect({0, -0.12f}, {0.26f, 0.05f}, 0.02f, hole));
    // Antenna and side stubs start on the head's edges, half its size from the centre: 0.23 up and
    // 0.28 sideways. Resizing the head means moving them too.
    out.push_back(Shape::stroke({{0, 0.23f}, {0, 0.34f}}, 0.05f, c));
    out.push_back(Shape::circle({0, 0.37f}, 0.05f, c));
    for (float y : {-0.1f, 0.1f}) {
        out.push_back(Shape::stroke({{-0.28f, y}, {-0.36f, y}}, 0.05f, c));
        out.push_back(Shape::stroke({{0.28f, y}, {0.36f, y}}, 0.05f, c));
    }
    return out;
}

std::vector<Shape> levelDots(int level, Color c) {
    std::vector<Shape> out;
    const Color hollow{c.r, c.g, c.b, 0.3f};
    // Dots sit at x = -0.16, 0 and 0.16 and fill from the left: level 2 fills the first two. A
    // level below 1 leaves all hollow, one above 3 fills all.
    for (int i = 0; i < 3; ++i) out.push_back(Shape::circle({0.16f * static_cast<float>(i - 1), 0}, 0.055f, i < level ? c : hollow));
    return out;
}

}  // namespace scenes::art::duel
