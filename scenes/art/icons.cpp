/*
 * Composes each button picture as a list of flat shapes around the origin, with y pointing up. The
 * lists run back to front, so translucent black details such as eyes and the shield's tick darken
 * the ink beneath them. The functions keep no state: each takes the ink colour and returns a fresh
 * list, so they can be called in any order. Curves are sampled into points by one helper, while
 * the two fish pictures and the two speaker pictures share a drawing helper each.
 */
#include "scenes/art/icons.hpp"

#include <cmath>

namespace scenes::art::icons {

using platform::kPi;
using platform::Vec2;

namespace {

// Samples n equal steps and returns n + 1 points, both ends included; n divides the sweep, so it
// must be at least 1. Angles run counter-clockwise from +x: -50 to 50 with n = 12 steps by about
// 8.3 degrees and is symmetric about the x axis.
std::vector<Vec2> arc(Vec2 c, float r, float fromDeg, float toDeg, int n) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= n; ++i) {
        const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(n)) * kPi / 180.0f;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

Shape rect(Vec2 c, Vec2 size, Color col, float radius = 0.03f) { return Shape::roundedRect(c, size, radius, col); }

// A small fish facing right (left with dir -1), centred on c.
void smallFish(std::vector<Shape>& out, Vec2 c, float s, float dir, Color col, Color eye) {
    // Only the x offsets are multiplied by dir, which mirrors the fish without turning it upside
    // down. At s = 1 the tail's point lies at -0.30, just inside the body that begins at -0.31, so
    // the two parts join without a gap.
    out.push_back(Shape::polygon({{c.x - dir * 0.30f * s, c.y}, {c.x - dir * 0.50f * s, c.y + 0.20f * s},
                                  {c.x - dir * 0.50f * s, c.y - 0.20f * s}},
                                 col));
    out.push_back(Shape::ellipse({c.x + dir * 0.05f * s, c.y}, {0.72f * s, 0.46f * s}, col));
    out.push_back(Shape::circle({c.x + dir * 0.22f * s, c.y + 0.06f * s}, 0.055f * s, eye));
}

}  // namespace

std::vector<Shape> play(Color c) {
    // Rounded by a stroke along the triangle's own edge.
    const std::vector<Vec2> tri = {{-0.22f, 0.30f}, {0.30f, 0.0f}, {-0.22f, -0.30f}};
    // Half of the stroke falls outside the triangle, so the picture is 0.045 larger all round than
    // the points say.
    return {Shape::polygon(tri, c), Shape::stroke(tri, 0.09f, c, true)};
}

std::vector<Shape> duel(Color c) {
    std::vector<Shape> out;
    // At this size a nose reaches 0.41 * 0.62 = 0.25 from its centre, about 0.03 past the middle,
    // so the two fish touch.
    smallFish(out, {-0.22f, 0.0f}, 0.62f, 1, c, Color{0, 0, 0, 0.35f});
    smallFish(out, {0.22f, 0.0f}, 0.62f, -1, c, Color{0, 0, 0, 0.35f});
    out.push_back(Shape::stroke({{0.0f, 0.34f}, {0.0f, 0.22f}}, 0.05f, c));
    out.push_back(Shape::stroke({{-0.10f, 0.30f}, {-0.05f, 0.22f}}, 0.04f, c));
    out.push_back(Shape::stroke({{0.10f, 0.30f}, {0.05f, 0.22f}}, 0.04f, c));
    return out;
}

std::vector<Shape> leaderboard(Color c) {
    // The bars share a baseline at y = -0.31 (for example -0.16 - 0.30 / 2). A change of height
    // needs the centre moved by half as much to keep it.
    return {rect({-0.26f, -0.16f}, {0.22f, 0.30f}, c), rect({0.0f, -0.06f}, {0.22f, 0.50f}, c),
            rect({0.26f, -0.21f}, {0.22f, 0.20f}, c),
            Shape::polygon({{0.0f, 0.37f}, {0.035f, 0.29f}, {0.12f, 0.28f}, {0.055f, 0.23f}, {0.075f, 0.15f},
                            {0.0f, 0.19f}, {-0.075f, 0.15f}, {-0.055f, 0.23f}, {-0.12f, 0.28f}, {-0.035f, 0.29f}},
                           c)};
}

std::vector<Shape> gear(Color c) {
    std::vector<Shape> out;
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / teeth;
        const float ca = std::cos(a), sa = std::sin(a);
        // Turns a point of the tooth's own frame, u outwards and v sideways, by this tooth's
        // angle; the teeth stand 45 degrees apart.
        auto at = [&](float u, float v) { return Vec2{u * ca - v * sa, u * sa + v * ca}; };
        out.push_back(Shape::polygon({at(0.22f, -0.08f), at(0.38f, -0.06f), at(0.38f, 0.06f), at(0.22f, 0.08f)}, c));
    }
    // The ring covers radii 0.14 to 0.28, so it overlaps the tooth roots at 0.22 and leaves the
    // hub open.
    out.push_back(Shape::stroke(arc({0, 0}, 0.21f, 0, 360, 48), 0.14f, c, true));
    return out;
}

std::vector<Shape> fish(Color c) {
    std::vector<Shape> out;
    // The shift balances tail and nose about the origin: the fish spans -0.46 to 0.45.
    smallFish(out, {0.04f, 0.0f}, 1.0f, 1, c, Color{0, 0, 0, 0.35f});
    return out;
}

std::vector<Shape> shop(Color c) {
    std::vector<Shape> out;
    for (int i = 0; i < 3; ++i) {
        // Coins go from the bottom up at -0.24, -0.11 and 0.02. The step is less than the 0.16
        // height, so neighbours overlap by 0.03.
        const float y = -0.24f + 0.13f * static_cast<float>(i);
        out.push_back(Shape::ellipse({-0.08f, y}, {0.50f, 0.16f}, c));
        out.push_back(Shape::stroke(arc({-0.08f, y}, 0.25f, 200, 340, 12), 0.025f, Color{0, 0, 0, 0.18f}));
    }
    out.push_back(rect({0.26f, 0.20f}, {0.26f, 0.08f}, c, 0.04f));
    out.push_back(rect({0.26f, 0.20f}, {0.08f, 0.26f}, c, 0.04f));
    return out;
}

std::vector<Shape> moreGames(Color c) {
    return {rect({-0.15f, 0.15f}, {0.24f, 0.24f}, c, 0.06f), rect({0.15f, 0.15f}, {0.24f, 0.24f}, c, 0.06f),
            rect({-0.15f, -0.15f}, {0.24f, 0.24f}, c, 0.06f), rect({0.15f, -0.15f}, {0.24f, 0.24f}, c, 0.06f)};
}

std::vector<Shape> privacy(Color c) {
    std::vector<Vec2> shield = {{0.0f, 0.36f}, {0.28f, 0.26f}, {0.26f, 0.0f}, {0.16f, -0.20f}, {0.0f, -0.34f},
                                {-0.16f, -0.20f}, {-0.26f, 0.0f}, {-0.28f, 0.26f}};
    return {Shape::polygon(shield, c),
            Shape::stroke({{-0.12f, 0.02f}, {-0.02f, -0.09f}, {0.14f, 0.13f}}, 0.07f, Color{0, 0, 0, 0.30f})};
}

std::vector<Shape> back(Color c) {
    // The shaft stops at -0.22, short of the head's corner at -0.25, so its end doesn't poke out
    // of the point.
    return {Shape::stroke({{0.30f, 0.0f}, {-0.22f, 0.0f}}, 0.11f, c),
            Shape::stroke({{-0.02f, 0.22f}, {-0.25f, 0.0f}, {-0.02f, -0.22f}}, 0.11f, c)};
}

std::vector<Shape> restart(Color c) {
    // Leaves a gap from -10 to 60 degrees. The arrowhead sits on the 60 degree end, near (0.13,
    // 0.22), and points right, so the arrow reads as clockwise.
    return {Shape::stroke(arc({0, 0}, 0.25f, 60, 350, 40), 0.10f, c),
            Shape::polygon({{0.07f, 0.37f}, {0.27f, 0.22f}, {0.05f, 0.10f}}, c)};
}

std::vector<Shape> share(Color c) {
    return {Shape::stroke({{0.20f, 0.22f}, {-0.20f, 0.0f}, {0.20f, -0.22f}}, 0.06f, c),
            Shape::circle({0.20f, 0.22f}, 0.11f, c), Shape::circle({-0.20f, 0.0f}, 0.11f, c),
            Shape::circle({0.20f, -0.22f}, 0.11f, c)};
}

namespace {
void speaker(std::vector<Shape>& out, Color c) {
    // The box ends at x = -0.19 and the cone starts at -0.22; the overlap hides the join.
    out.push_back(rect({-0.26f, 0.0f}, {0.14f, 0.20f}, c, 0.02f));
    out.push_back(Shape::polygon({{-0.22f, 0.10f}, {-0.02f, 0.28f}, {-0.02f, -0.28f}, {-0.22f, -0.10f}}, c));
}
}  // namespace

std::vector<Shape> soundOn(Color c) {
    std::vector<Shape> out;
    speaker(out, c);
    // Both waves are centred on the cone's mouth at x = -0.02, which keeps them concentric.
    out.push_back(Shape::stroke(arc({-0.02f, 0}, 0.14f, -50, 50, 12), 0.06f, c));
    out.push_back(Shape::stroke(arc({-0.02f, 0}, 0.28f, -50, 50, 16), 0.06f, c));
    return out;
}

std::vector<Shape> soundOff(Color c) {
    std::vector<Shape> out;
    speaker(out, c);
    out.push_back(Shape::stroke({{0.08f, 0.12f}, {0.32f, -0.12f}}, 0.07f, c));
    out.push_back(Shape::stroke({{0.08f, -0.12f}, {0.32f, 0.12f}}, 0.07f, c));
    return out;
}

std::vector<Shape> hand(Color c) {
    // The finger reaches down to y = -0.11 and the palm up to 0.01, so they merge into one
    // silhouette; the arcs circle a point just below the fingertip.
    return {Shape::roundedRect({0.0f, 0.12f}, {0.14f, 0.46f}, 0.07f, c),
            Shape::roundedRect({0.06f, -0.16f}, {0.42f, 0.34f}, 0.12f, c),
            Shape::stroke(arc({0.0f, 0.30f}, 0.18f, 30, 150, 12), 0.04f, c),
            Shape::stroke(arc({0.0f, 0.30f}, 0.28f, 40, 140, 12), 0.04f, c)};
}

}  // namespace scenes::art::icons
