// The five death poses. Drawn light so the material tints them with the dead
// fish's own colour; eyes and marks in dark ink stay dark.

#include "scenes/art/fish_art.hpp"
#include "scenes/art/fish_shapes.hpp"

namespace scenes::art {

using namespace fishkit;

namespace {

// White takes the material colour in full and the greys take a darker version of it. This one also
// serves as the eyeball and the bone, so those are tinted too.
const Color kBody = Color::hex(0xffffff);
const Color kShade = Color::hex(0xc9ccd6);
const Color kFin = Color::hex(0xa9adbb);
const Color kRim = Color::hex(0x5a5e70);
const Color kTongue = Color::hex(0xff6f8f);

void crossedEye(std::vector<Shape>& s, Vec2 at, float r) {
    s.push_back(Shape::circle(at, r, kBody));
    const float d = r * 0.55f;
    s.push_back(Shape::stroke({{at.x - d, at.y - d}, {at.x + d, at.y + d}}, r * 0.32f, kInk));
    s.push_back(Shape::stroke({{at.x - d, at.y + d}, {at.x + d, at.y - d}}, r * 0.32f, kInk));
}

// The line winds out from the centre in two full turns over 29 points. Halfway, at i = 14, it has
// made one turn and is 0.4 r out; it ends at 0.8 r, which leaves room for half the stroke's width
// inside the eyeball.
void spiralEye(std::vector<Shape>& s, Vec2 at, float r) {
    s.push_back(Shape::circle(at, r, kBody));
    std::vector<Vec2> pts;
    for (int i = 0; i <= 28; ++i) {
        const float t = static_cast<float>(i) / 28, a = t * 4 * 3.14159265f;
        pts.push_back({at.x + r * 0.8f * t * std::cos(a), at.y + r * 0.8f * t * std::sin(a)});
    }
    s.push_back(Shape::stroke(pts, r * 0.2f, kInk));
}

// 0: belly up, tongue out.
std::vector<Shape> bellyUp() {
    std::vector<Shape> s;
    Profile p{0.03f, 0, 0.3f, 0.23f, 0.23f, 2, 2};
    s.push_back(Shape::polygon({{-0.22f, 0.04f}, {-0.43f, 0.19f}, {-0.37f, 0.0f}, {-0.43f, -0.19f}, {-0.22f, -0.04f}}, kFin));
    s.push_back(Shape::polygon({{-0.13f, 0.2f}, {-0.08f, 0.31f}, {0.07f, 0.3f}, {0.1f, 0.2f}}, kFin));
    // The slightly grown outline goes down first in the rim colour, so the body painted over it
    // leaves a thin dark edge. The other profile-based poses use the same pairing, and the order
    // must not be swapped.
    s.push_back(Shape::polygon(p.grown(0.014f).outline(), kRim));
    s.push_back(Shape::polygon(p.outline(), kShade).withGradient(kBody));
    s.push_back(Shape::ellipse({0.07f, -0.1f}, {0.36f, 0.19f}, kBody));
    crossedEye(s, {0.17f, 0.07f}, 0.08f);
    // The tongue comes before the mouth line, so the line stays visible across it.
    s.push_back(Shape::ellipse({0.3f, -0.1f}, {0.07f, 0.1f}, kTongue));
    s.push_back(Shape::stroke({{0.22f, -0.06f}, {0.27f, -0.08f}, {0.32f, -0.06f}}, 0.02f, kInk));
    // Everything above is placed as on an upright fish and turned over together here; a shape
    // added after this call would stay upright.
    flipY(s);
    return s;
}

// 1: a limp noodle, drooping at both ends.
std::vector<Shape> noodle() {
    std::vector<Shape> s;
    std::vector<Vec2> spine;
    for (int i = 0; i <= 16; ++i) {
        // Seventeen points on a downward parabola make the droop: the middle, x = 0, is at y = 0.1
        // and both ends, x = -0.34 and 0.34, sink to about -0.085.
        const float x = -0.34f + 0.68f * static_cast<float>(i) / 16;
        spine.push_back({x, 0.1f - 1.6f * x * x});
    }
    s.push_back(Shape::polygon({{-0.34f, -0.07f}, {-0.46f, -0.02f}, {-0.4f, -0.16f}, {-0.46f, -0.3f}, {-0.3f, -0.12f}}, kFin));
    // The body is the spine itself stroked twice, 0.26 and then 0.23 wide, which leaves a rim of
    // 0.015 on either side.
    s.push_back(Shape::stroke(spine, 0.26f, kRim));
    s.push_back(Shape::stroke(spine, 0.23f, kBody));
    std::vector<Vec2> belly;
    // The belly stripe follows the same curve 0.06 lower. Being 0.06 wide, it ends about 0.09
    // below the spine at the middle, within the body's half width of 0.115.
    for (Vec2 q : spine) belly.push_back({q.x, q.y - 0.06f});
    s.push_back(Shape::stroke(belly, 0.06f, kShade));
    crossedEye(s, {0.24f, 0.05f}, 0.06f);
    s.push_back(Shape::stroke({{0.3f, -0.1f}, {0.34f, -0.07f}}, 0.018f, kInk));
    return s;
}

// 2: knocked out on its side, with a plaster and stars circling.
std::vector<Shape> knockedOut() {
    std::vector<Shape> s;
    Profile p{0.04f, 0, 0.24f, 0.27f, 0.25f, 2, 2};
    s.push_back(Shape::polygon({{-0.16f, 0.05f}, {-0.4f, 0.22f}, {-0.33f, 0.0f}, {-0.4f, -0.22f}, {-0.16f, -0.05f}}, kFin));
    s.push_back(Shape::polygon({{-0.1f, 0.22f}, {-0.16f, 0.38f}, {0.1f, 0.27f}}, kFin));
    s.push_back(Shape::polygon({{-0.1f, -0.2f}, {-0.16f, -0.36f}, {0.1f, -0.25f}}, kFin));
    s.push_back(Shape::polygon(p.grown(0.014f).outline(), kRim));
    s.push_back(Shape::polygon(p.outline(), kBody).withGradient(kShade));
    spiralEye(s, {0.16f, 0.08f}, 0.08f);
    s.push_back(Shape::stroke(arc({0.22f, -0.12f}, 0.05f, 0.03f, 20, 160, 8), 0.02f, kInk));
    // A crossed plaster on the forehead.
    s.push_back(Shape::polygon({{-0.12f, 0.1f}, {0.0f, 0.2f}, {0.03f, 0.16f}, {-0.09f, 0.06f}}, Color::hex(0xf3dcc0)));
    s.push_back(Shape::polygon({{-0.12f, 0.16f}, {0.0f, 0.06f}, {0.03f, 0.1f}, {-0.09f, 0.2f}}, Color::hex(0xf3dcc0)));
    // Only what is already in the list gets tilted. The stars and their ring are added afterwards,
    // so they stay level above the tilted fish.
    turn(s, -28);
    // The first entry names the tuple type and the others take theirs from it, so it must keep the
    // explicit std::tuple.
    for (auto [x, y, r] : {std::tuple{-0.16f, 0.42f, 0.05f}, {0.02f, 0.47f, 0.04f}, {0.18f, 0.41f, 0.05f}})
        s.push_back(sparkle({x, y}, r, Color::hex(0xffd84a)));
    // The ring is centred among the stars and added after them, so it passes in front. It is faint
    // enough to let them show through.
    s.push_back(Shape::stroke(arc({0.01f, 0.4f}, 0.22f, 0.05f, 0, 360, 24), 0.012f, alpha(kInk, 0.35f), true));
    return s;
}

// 3: a puffer gone flat, its last air escaping.
std::vector<Shape> deflated() {
    std::vector<Shape> s;
    Profile p{0.02f, -0.08f, 0.32f, 0.11f, 0.1f, 2, 2};
    s.push_back(Shape::polygon({{-0.26f, -0.06f}, {-0.42f, 0.02f}, {-0.38f, -0.1f}, {-0.42f, -0.2f}, {-0.26f, -0.1f}}, kFin));
    for (int i = 0; i < 6; ++i) {  // soft spikes lying down
        // Six spikes stand at x = -0.2 to 0.2 in steps of 0.08.
        const float x = -0.2f + 0.08f * static_cast<float>(i);
        // The heights come from the profile, so the spikes follow the back if its shape changes.
        // Each tip lies 0.04 behind x and 0.03 above the back, while the roots sit 0.01 below it
        // and are covered by the body drawn next.
        s.push_back(Shape::polygon({{x - 0.03f, p.yTop(x) - 0.01f}, {x - 0.07f, p.yTop(x) + 0.03f}, {x + 0.02f, p.yTop(x) - 0.01f}}, kFin));
    }
    s.push_back(Shape::polygon(p.grown(0.014f).outline(), kRim));
    s.push_back(Shape::polygon(p.outline(), kBody).withGradient(kShade));
    for (float x : {-0.12f, 0.0f, 0.12f})
        s.push_back(Shape::stroke({{x - 0.03f, -0.08f}, {x, -0.11f}, {x + 0.03f, -0.08f}}, 0.012f, alpha(kRim, 0.6f)));
    crossedEye(s, {0.2f, -0.04f}, 0.055f);
    s.push_back(Shape::ellipse({0.33f, -0.1f}, {0.04f, 0.05f}, kInk));
    // The three bubbles widen as they rise, with radii 0.025, 0.035 and 0.045; they are closed
    // outlines without a fill.
    for (auto [x, y, r] : {std::tuple{0.42f, -0.02f, 0.025f}, {0.47f, 0.08f, 0.035f}, {0.44f, 0.2f, 0.045f}})
        s.push_back(Shape::stroke(arc({x, y}, r, r, 0, 360, 14), 0.012f, alpha(kRim, 0.7f), true));
    return s;
}

// 4: nothing left but bones.
std::vector<Shape> bones() {
    std::vector<Shape> s;
    const Color bone = kBody;
    // Skull: a rounded wedge with a dark socket.
    s.push_back(Shape::polygon({{0.06f, 0.19f}, {0.2f, 0.17f}, {0.34f, 0.04f}, {0.36f, -0.03f}, {0.24f, -0.13f}, {0.06f, -0.16f}, {0.02f, 0.0f}}, kRim));
    // A slightly smaller copy of the wedge above it, so the darker one shows as a rim. The two
    // point lists go corner by corner and have to be edited together.
    s.push_back(Shape::polygon({{0.07f, 0.17f}, {0.2f, 0.15f}, {0.32f, 0.04f}, {0.34f, -0.03f}, {0.23f, -0.11f}, {0.07f, -0.14f}, {0.04f, 0.0f}}, bone).withGradient(kShade));
    s.push_back(Shape::circle({0.18f, 0.05f}, 0.045f, kInk));
    s.push_back(Shape::stroke({{0.26f, -0.06f}, {0.3f, -0.05f}, {0.33f, -0.08f}}, 0.014f, kInk));
    // Spine and ribs.
    s.push_back(Shape::stroke({{0.04f, 0.0f}, {-0.3f, 0.0f}}, 0.04f, kRim));
    // The same spine again, narrower: 0.026 over 0.04 leaves an edge of 0.007 on each side. The
    // ribs and tail bones are edged the same way.
    s.push_back(Shape::stroke({{0.04f, 0.0f}, {-0.3f, 0.0f}}, 0.026f, bone));
    for (int i = 0; i < 4; ++i) {
        // Ribs shorten towards the tail: the first is at x = -0.02 with a height of 0.15, the last
        // at x = -0.23 with 0.075, still short of the spine's end at -0.3.
        const float x = -0.02f - 0.07f * static_cast<float>(i), h = 0.15f - 0.025f * static_cast<float>(i);
        // Each rib is drawn once above the spine and once mirrored below it.
        for (float sgn : {1.0f, -1.0f}) {
            std::vector<Vec2> rib = {{x, 0}, {x - 0.03f, sgn * h * 0.6f}, {x - 0.01f, sgn * h}};
            s.push_back(Shape::stroke(rib, 0.028f, kRim));
            s.push_back(Shape::stroke(rib, 0.016f, bone));
        }
    }
    // Tail bones.
    for (float sgn : {1.0f, -1.0f}) {
        // Both prongs start at x = -0.3, where the spine ends, so moving that end means moving the
        // fork.
        std::vector<Vec2> fork = {{-0.3f, 0}, {-0.42f, sgn * 0.13f}};
        s.push_back(Shape::stroke(fork, 0.03f, kRim));
        s.push_back(Shape::stroke(fork, 0.018f, bone));
    }
    return s;
}

}  // namespace

// Pose 0 has no case of its own: it shares the default with numbers outside 1 to 4, so -1 or 7
// also gives belly up and the caller always gets a picture.
std::vector<Shape> deathPose(int pose) {
    switch (pose) {
        case 1: return noodle();
        case 2: return knockedOut();
        case 3: return deflated();
        case 4: return bones();
        default: return bellyUp();
    }
}

}  // namespace scenes::art
