// The fifty fish models: each recipe's parts put together on its body family.

#include <array>

#include "scenes/art/fish_art.hpp"
#include "scenes/art/fish_shapes.hpp"

namespace scenes::art {

using namespace fishkit;
using zorvel::fish::Body;
using zorvel::fish::Extra;
using zorvel::fish::Eye;
using zorvel::fish::Fins;
using zorvel::fish::Look;
using zorvel::fish::Pattern;
using zorvel::fish::Tail;

namespace {

// Each family's outline, and how large its tail and fins are beside it.
struct Family {
    Profile body;
    float parts;  // scale of tail and fins
    float eye;    // eye radius
};

// The braces fill Profile in member order (cx, cy, a, top, bottom, front, back), then parts and
// eye, so reordering either struct silently changes the fish. A value outside the cases gets a
// default outline with parts and eye at zero, which shrinks its tail and side fin to a point.
Family family(Body b) {
    switch (b) {
        case Body::Round: return {{0.03f, 0, 0.30f, 0.23f, 0.23f, 2, 2}, 1.0f, 0.085f};
        case Body::Slender: return {{0.03f, 0, 0.37f, 0.135f, 0.125f, 1.8f, 2.4f}, 0.72f, 0.062f};
        case Body::Tall: return {{0.05f, 0, 0.24f, 0.27f, 0.25f, 2, 2}, 1.0f, 0.075f};
        case Body::Puffer: return {{0.03f, 0, 0.26f, 0.26f, 0.26f, 2, 2}, 0.78f, 0.09f};
        case Body::Sleek: return {{0.04f, 0, 0.35f, 0.16f, 0.13f, 1.35f, 2.6f}, 0.92f, 0.068f};
    }
    return {};
}

struct Paint {
    Color main, second, accent;
};

// The 0.34 limit picks out the two long bodies, Slender at 0.37 and Sleek at 0.35, whose eye sits
// further forward. The height is 38% of the way from the centre line to the back at that x. For
// Round, x = 0.03 + 0.3 * 0.52 = 0.186, the back is about 0.196 high there, and the eye lands near
// y = 0.075.
Vec2 eyeAt(const Family& f) {
    const Profile& p = f.body;
    const float x = p.at(f.body.a > 0.34f ? 0.62f : 0.52f);
    return {x, p.cy + (p.yTop(x) - p.cy) * 0.38f};
}

// --- tails, about the joint, pointing back along -x ---

std::vector<Shape> tail(Tail t, const Paint& c) {
    // The origin is the point the tail hangs from. The front points have a small positive x so
    // that they reach into the body, which is painted later and hides the seam. Sizes here are for
    // a scale of 1; fishModel applies the family's scale afterwards.
    const Color from = c.accent, to = lighter(c.accent, 0.3f);
    std::vector<Shape> s;
    switch (t) {
        case Tail::Fan:
            s.push_back(Shape::polygon({{0.04f, 0.05f}, {-0.2f, 0.2f}, {-0.15f, 0}, {-0.2f, -0.2f}, {0.04f, -0.05f}}, from).withGradient(to));
            s.push_back(Shape::stroke({{-0.02f, 0.02f}, {-0.15f, 0.11f}}, 0.014f, alpha(kWhite, 0.35f)));
            s.push_back(Shape::stroke({{-0.02f, -0.02f}, {-0.15f, -0.11f}}, 0.014f, alpha(kWhite, 0.35f)));
            break;
        case Tail::Fork:
            s.push_back(Shape::polygon({{0.04f, 0.05f}, {-0.26f, 0.23f}, {-0.2f, 0.1f}, {-0.11f, 0}, {-0.2f, -0.1f}, {-0.26f, -0.23f}, {0.04f, -0.05f}}, from).withGradient(to));
            break;
        case Tail::Round:
            s.push_back(Shape::polygon({{0.05f, 0.06f}, {-0.06f, 0.1f}, {-0.06f, -0.1f}, {0.05f, -0.06f}}, from));
            s.push_back(Shape::ellipse({-0.11f, 0}, {0.24f, 0.3f}, from).withGradient(to));
            s.push_back(Shape::stroke(arc({-0.11f, 0}, 0.08f, 0.1f, 110, 250, 8), 0.014f, alpha(kWhite, 0.35f)));
            break;
        case Tail::Lyre:
            s.push_back(Shape::polygon({{0.04f, 0.05f}, {-0.12f, 0.1f}, {-0.33f, 0.28f}, {-0.17f, 0.05f}, {-0.12f, 0}, {-0.17f, -0.05f}, {-0.33f, -0.28f}, {-0.12f, -0.1f}, {0.04f, -0.05f}}, from).withGradient(to));
            break;
        case Tail::Veil:
            s.push_back(Shape::polygon({{0.04f, 0.06f}, {-0.1f, 0.2f}, {-0.28f, 0.27f}, {-0.4f, 0.16f}, {-0.33f, 0.0f}, {-0.41f, -0.17f}, {-0.3f, -0.3f}, {-0.12f, -0.2f}, {0.04f, -0.06f}}, from)
                            .withGradient(alpha(to, 0.75f)));
            // Three folds start close together near the joint and spread towards the trailing
            // edge: y = 0.12 runs through 0.036, 0.108 and 0.168.
            for (float y : {0.12f, 0.0f, -0.13f})
                s.push_back(Shape::stroke({{-0.02f, y * 0.3f}, {-0.16f, y * 0.9f}, {-0.3f, y * 1.4f}}, 0.012f, alpha(kWhite, 0.3f)));
            break;
    }
    return s;
}

// --- the dorsal fin (and for tall fish the matching fin below) ---

std::vector<Vec2> dorsalPoints(Fins f, const Profile& p, float k) {
    // Points run from tail to nose, and the first and last are the roots, sunk 0.03 below the back
    // so the body covers them. Heights are measured from the highest point of the back and scaled
    // by k, while lengthwise positions follow the body's own length.
    const float xa = p.at(-0.5f), xb = p.at(0.2f), ya = p.yTop(xa) - 0.03f, yb = p.yTop(xb) - 0.03f;
    const float top = p.yTop(p.cx);
    switch (f) {
        case Fins::Small:
            return {{xa, ya}, {p.at(-0.45f), top + 0.07f * k}, {p.at(-0.05f), top + 0.1f * k}, {xb, yb}};
        case Fins::Sail:
            return {{xa, ya}, {p.at(-0.6f), top + 0.14f * k}, {p.at(-0.25f), top + 0.22f * k}, {p.at(0.05f), top + 0.16f * k}, {xb, yb}};
        case Fins::Spiky:
            return {{xa, ya}, {p.at(-0.55f), top + 0.13f * k}, {p.at(-0.35f), top + 0.05f * k}, {p.at(-0.2f), top + 0.16f * k},
                    {p.at(-0.02f), top + 0.06f * k}, {p.at(0.1f), top + 0.14f * k}, {xb, yb}};
        case Fins::Flowing:
            // A fraction of -1.15 lies behind the body's tail end, so this fin trails past it.
            return {{xa + 0.08f, ya}, {p.at(-0.9f), top + 0.08f * k}, {p.at(-1.15f), top + 0.02f * k}, {p.at(-0.6f), top + 0.16f * k}, {p.at(0.0f), top + 0.12f * k}, {xb, yb}};
    }
    return {};
}

// Must run before the body is painted, because the roots and spine feet rely on being covered.
void dorsal(std::vector<Shape>& out, Fins f, const Family& fam, const Paint& c, bool below) {
    std::vector<Vec2> pts = dorsalPoints(f, fam.body, fam.parts);
    // The lower fin is the upper one mirrored about the centre line, so it follows the back's
    // height and not the belly's. For Tall the rear root ends up about 0.013 inside the belly,
    // since 0.25 is nearly as deep as 0.27; a much shallower belly would leave a gap. The two
    // colours change places as well, so the shading is mirrored with the shape.
    if (below)
        for (Vec2& q : pts) q.y = -q.y + 2 * fam.body.cy;
    Shape s = Shape::polygon(pts, below ? lighter(c.accent, 0.25f) : c.accent);
    s.withGradient(below ? c.accent : lighter(c.accent, 0.25f));
    out.push_back(s);
    if (f == Fins::Spiky)  // spines standing out of the membrane
        for (std::size_t i = 1; i + 1 < pts.size(); i += 2) {
            // The foot is 0.03 inside the outline and 0.02 nearer the nose than the tip, so the
            // spine leans back.
            Vec2 root{pts[i].x + 0.02f, below ? fam.body.yBottom(pts[i].x) + 0.03f : fam.body.yTop(pts[i].x) - 0.03f};
            out.push_back(Shape::stroke({root, pts[i]}, 0.014f, darker(c.accent, 0.3f)));
        }
}

// --- the side fin, about its root, pointing back ---

std::vector<Shape> sideFin(Fins f, const Paint& c) {
    // Unlike the dorsal fin, this one is painted over the body, so its lighter first colour helps
    // it stand out. The origin is the root, and fishModel scales the result about it.
    const Color from = lighter(c.accent, 0.15f), to = c.accent;
    std::vector<Shape> s;
    switch (f) {
        case Fins::Small:
            s.push_back(Shape::polygon({{0.02f, 0.01f}, {-0.07f, 0.04f}, {-0.17f, 0.02f}, {-0.19f, -0.05f}, {-0.1f, -0.08f}}, from).withGradient(to));
            break;
        case Fins::Sail:
            s.push_back(Shape::polygon({{0.02f, 0.01f}, {-0.1f, 0.07f}, {-0.24f, 0.05f}, {-0.26f, -0.04f}, {-0.12f, -0.09f}}, from).withGradient(to));
            break;
        case Fins::Spiky:
            s.push_back(Shape::polygon({{0.02f, 0.01f}, {-0.09f, 0.05f}, {-0.21f, 0.06f}, {-0.16f, 0.0f}, {-0.22f, -0.05f}, {-0.1f, -0.08f}}, from).withGradient(to));
            break;
        case Fins::Flowing:
            s.push_back(Shape::polygon({{0.02f, 0.01f}, {-0.12f, 0.04f}, {-0.3f, -0.01f}, {-0.34f, -0.09f}, {-0.2f, -0.1f}, {-0.08f, -0.07f}}, from)
                            .withGradient(alpha(to, 0.8f)));
            break;
    }
    // Shared by the four shapes: the line ends at x = -0.12, short of even the smallest fin's
    // trailing edge.
    s.push_back(Shape::stroke({{-0.02f, -0.01f}, {-0.12f, -0.02f}}, 0.012f, alpha(kWhite, 0.35f)));
    return s;
}

// --- patterns, always inside the body outline ---

void pattern(std::vector<Shape>& out, Pattern pat, const Family& fam, const Paint& c, Vec2 eye) {
    const Profile& p = fam.body;
    // True when a mark of radius r would come within 0.02 of the family's normal eye. On Round, a
    // 0.045 spot must have its centre at least 0.085 + 0.045 + 0.02 = 0.15 from the eye's centre.
    auto nearEye = [&](Vec2 q, float r) { return std::hypot(q.x - eye.x, q.y - eye.y) < fam.eye + r + 0.02f; };
    switch (pat) {
        case Pattern::Belly:
            out.push_back(Shape::ellipse({p.cx + 0.04f, p.cy - p.bottom * 0.45f}, {p.a * 1.2f, p.bottom * 0.8f}, c.second));
            break;
        case Pattern::Stripes: {
            // A stripe is two bands, a wider accent one and the second colour on top, which leaves
            // a 0.018 border on both sides. On Round w is 0.036, so a 0.072 stripe lies on a 0.108
            // band.
            const float w = p.a * 0.12f;
            for (float u : {0.3f, -0.12f, -0.52f}) {
                const float x = p.at(u);
                out.push_back(Shape::polygon(p.band(x - w - 0.018f, x + w + 0.018f), c.accent));
                out.push_back(Shape::polygon(p.band(x - w, x + w), c.second));
            }
            break;
        }
        case Pattern::Spots: {
            // Positions are fractions: x of the half length, y of the top height when positive and
            // of the bottom height when negative. One table therefore fits bodies of different
            // proportions.
            static const Vec2 spots[] = {{-0.62f, 0.1f}, {-0.4f, 0.5f}, {-0.35f, -0.3f}, {-0.08f, 0.45f}, {-0.05f, -0.05f},
                                         {0.22f, -0.45f}, {-0.15f, -0.62f}, {0.2f, 0.3f}, {-0.7f, -0.25f}};
            int i = 0;
            for (Vec2 s : spots) {
                // The counter advances for skipped spots too, so size depends on the place in the
                // table: entries 0, 3 and 6 are the large ones. The radius grows with body length,
                // from 0.045 on Round to about 0.056 on Slender.
                const float r = (i++ % 3 == 0 ? 0.045f : 0.032f) * (p.a / 0.3f);
                Vec2 q{p.at(s.x), p.cy + s.y * (s.y > 0 ? p.top : p.bottom)};
                // A spot that does not fit is dropped whole, not clipped. inside() measures its
                // margin vertically. On Slender the seventh spot sits at y = -0.62 * 0.125 =
                // -0.078 but would have to be above about -0.059, so it is left out.
                if (p.inside(q, r + 0.01f) && !nearEye(q, r)) out.push_back(dot(q, r, c.second, 10));
            }
            break;
        }
        case Pattern::Scales: {
            // Bodies with a top of 0.15 or more use the full 0.038. Of the five families just
            // Slender falls below that, at 0.038 * 0.925 = 0.035.
            const float r = 0.038f * std::min(1.0f, p.top / 0.2f + 0.25f);
            int row = 0;
            // Rows step down by 1.5 r, less than a scale's height of 2 r, so they overlap. Odd
            // rows shift by r, half the spacing within a row, which gives the staggered look. The
            // x range stops at 0.32 to keep the face clear.
            for (float y = p.cy + p.top * 0.55f; y > p.cy - p.bottom * 0.8f; y -= r * 1.5f, ++row)
                for (float x = p.at(-0.72f) + (row % 2) * r; x < p.at(0.32f); x += r * 2) {
                    Vec2 q{x, y};
                    if (!p.inside(q, r * 0.9f) || nearEye(q, r)) continue;
                    // A filled half-moon reads as a scale and costs a few triangles.
                    std::vector<Vec2> tile = arc(q, r, r, 90, 270, 5);
                    // The arc covers the half facing the tail; this extra point pushes the
                    // straight side slightly towards the nose.
                    tile.push_back({q.x + r * 0.25f, q.y});
                    out.push_back(Shape::polygon(std::move(tile), alpha(c.second, 0.6f)));
                }
            break;
        }
        case Pattern::Gradient:
            break;  // in the body's own fill
        case Pattern::Chevrons:
            for (float u : {0.18f, -0.18f, -0.52f}) {
                const float x = p.at(u);
                // The point is 0.06 ahead of the arms, and the arms stop at 72% of the way to the
                // outline so the stroke's thickness has room. The width formula gives exactly
                // 0.032 for a half length of 0.3 and grows more slowly than the body does.
                out.push_back(Shape::stroke({{x, p.cy + (p.yTop(x) - p.cy) * 0.72f}, {x + 0.06f, p.cy}, {x, p.cy - (p.cy - p.yBottom(x)) * 0.72f}},
                                            0.032f * (p.a / 0.3f + 0.2f) / 1.2f, c.second));
            }
            break;
        case Pattern::Split: {
            // One closed polygon covers the lower part: along the wavy edge to the nose, then back
            // along the belly. The second loop must run in reverse or the outline would cross
            // itself.
            std::vector<Vec2> pts;
            const int n = 16;
            for (int i = 0; i <= n; ++i) {  // the wavy edge, tail to nose
                const float x = p.x0() + 0.004f + (p.a * 2 - 0.008f) * static_cast<float>(i) / n;
                const float wave = p.cy + p.top * 0.08f + 0.03f * std::sin(x * 22);
                // Near the tips the body is thinner than the wave is high, so the edge is clamped
                // to the outline there. On Round the wave makes about two full swings over the
                // length.
                pts.push_back({x, std::clamp(wave, p.yBottom(x), p.yTop(x))});
            }
            for (int i = n; i >= 0; --i) {
                const float x = p.x0() + 0.004f + (p.a * 2 - 0.008f) * static_cast<float>(i) / n;
                pts.push_back({x, p.yBottom(x)});
            }
            out.push_back(Shape::polygon(pts, c.second));
            break;
        }
        case Pattern::Stars: {
            static const Vec2 stars[] = {{-0.5f, 0.35f}, {-0.15f, -0.4f}, {0.15f, 0.5f}, {-0.62f, -0.2f}, {0.3f, -0.3f}, {-0.25f, 0.05f}};
            int i = 0;
            for (Vec2 s : stars) {
                // As with the spots, the counter includes skipped stars, so even entries stay the
                // larger ones whatever gets dropped. Size follows body height, but damped: 0.4 of
                // the factor varies and 0.6 is fixed.
                const float r = (i++ % 2 ? 0.032f : 0.048f) * (p.top / 0.2f * 0.4f + 0.6f);
                Vec2 q{p.at(s.x), p.cy + s.y * (s.y > 0 ? p.top : p.bottom)};
                if (p.inside(q, r * 0.6f) && !nearEye(q, r)) out.push_back(sparkle(q, r, c.second));
            }
            static const Vec2 dots[] = {{-0.35f, -0.1f}, {0.0f, 0.25f}, {-0.72f, 0.15f}, {0.05f, -0.6f}, {-0.45f, -0.55f}};
            // No eye test is needed, because the foremost dot is at 0.05 and the eye is at 0.52 or
            // beyond.
            for (Vec2 s : dots) {
                Vec2 q{p.at(s.x), p.cy + s.y * (s.y > 0 ? p.top : p.bottom)};
                if (p.inside(q, 0.02f)) out.push_back(dot(q, 0.011f, alpha(c.second, 0.8f), 6));
            }
            break;
        }
    }
}

// --- the face ---

void face(std::vector<Shape>& out, Eye e, const Family& fam, const Paint& c, Vec2 at, bool blush) {
    const Profile& p = fam.body;
    float r = fam.eye * (e == Eye::Big ? 1.28f : 1.0f);
    // Mouth near the nose.
    const float mx = p.at(0.86f), my = p.cy - p.bottom * 0.18f;
    out.push_back(Shape::stroke({{mx - 0.05f, my + 0.008f}, {mx - 0.025f, my - 0.012f}, {mx, my + 0.004f}}, 0.018f, darker(c.main, 0.55f)));
    if (blush) out.push_back(Shape::ellipse({at.x - 0.01f, at.y - r - 0.04f}, {0.07f, 0.04f}, Color::hex(0xff6f8f, 0.45f)));

    out.push_back(dot(at, r, kWhite, 18));
    const float pr = r * (e == Eye::Big ? 0.6f : 0.55f);
    // The pupil looks forward and a little down. Its offset plus its radius stays below r even for
    // the lowered Sleepy pupil (about 0.35 r + 0.55 r = 0.9 r), so it does not spill out of the
    // white.
    Vec2 pupil{at.x + r * 0.25f, at.y - r * 0.05f};
    if (e == Eye::Sleepy) pupil.y -= r * 0.2f;
    out.push_back(dot(pupil, pr, kInk, 14));
    out.push_back(dot({pupil.x + pr * 0.35f, pupil.y + pr * 0.4f}, pr * 0.35f, kWhite, 8));
    if (e == Eye::Big) out.push_back(dot({pupil.x - pr * 0.35f, pupil.y - pr * 0.35f}, pr * 0.16f, kWhite, 6));
    switch (e) {
        case Eye::Sleepy:  // a heavy lid over the top half
            // The arc starts and ends 8 degrees below the horizontal, so the polygon's closing
            // edge falls just under the eye's centre and hides the top of the pupil. The flat arc
            // after it draws the sagging edge of the lid.
            out.push_back(Shape::polygon(arc(at, r * 1.05f, r * 1.05f, -8, 188, 12), darker(c.main, 0.15f)));
            out.push_back(Shape::stroke(arc(at, r * 1.05f, r * 0.2f, 188, 352, 8), 0.014f, kInk));
            break;
        case Eye::Fierce:  // a brow slanting down to the nose
            out.push_back(Shape::stroke({{at.x - r * 1.1f, at.y + r * 1.35f}, {at.x + r * 1.2f, at.y + r * 0.75f}}, 0.026f, kInk));
            break;
        case Eye::Lashes:
            for (float a : {60.0f, 90.0f, 120.0f}) {
                const float t = a * 3.14159265f / 180;
                Vec2 base{at.x + r * std::cos(t), at.y + r * std::sin(t)};
                out.push_back(Shape::stroke({base, {base.x + r * 0.5f * std::cos(t), base.y + r * 0.5f * std::sin(t)}}, 0.012f, kInk));
            }
            break;
        default: break;
    }
}

// --- accessories ---

void extra(std::vector<Shape>& out, Extra x, const Family& fam, const Paint& c, Vec2 eye) {
    const Profile& p = fam.body;
    // Despite the name this is the recipe's accent colour, so accessories match the fins.
    const Color gold = c.accent;
    switch (x) {
        case Extra::None: break;
        case Extra::Bow: {
            const Vec2 k{p.at(0.1f), p.yTop(p.at(0.1f)) + 0.01f};
            out.push_back(Shape::polygon({k, {k.x - 0.1f, k.y + 0.07f}, {k.x - 0.1f, k.y - 0.05f}}, gold));
            out.push_back(Shape::polygon({k, {k.x + 0.1f, k.y + 0.07f}, {k.x + 0.1f, k.y - 0.05f}}, gold));
            out.push_back(dot(k, 0.03f, darker(gold, 0.2f), 10));
            break;
        }
        case Extra::Glasses: {  // shades
            // Sized from the family's normal eye, not from an enlarged one. The lens is slightly
            // transparent and painted after the face, so the eye shows through.
            const float r = fam.eye * 1.45f;
            out.push_back(Shape::polygon(arc(eye, r, r * 0.85f, 0, 360, 20), alpha(gold, 0.82f)));
            out.push_back(Shape::stroke(arc(eye, r, r * 0.85f, 0, 360, 20), 0.016f, darker(gold, 0.3f), true));
            out.push_back(Shape::stroke({{eye.x - r, eye.y + 0.01f}, {eye.x - r - 0.14f, eye.y + 0.03f}}, 0.016f, darker(gold, 0.3f)));
            out.push_back(Shape::stroke({{eye.x - r * 0.2f, eye.y + r * 0.4f}, {eye.x + r * 0.3f, eye.y + r * 0.15f}}, 0.014f, alpha(kWhite, 0.7f)));
            break;
        }
        case Extra::Crest:
            for (int i = 0; i < 3; ++i) {
                // The spikes go from front to back at 0.42, 0.22 and 0.02, with heights of 0.13,
                // 0.11 and 0.09.
                const float x = p.at(0.42f - 0.2f * static_cast<float>(i)), y = p.yTop(x) - 0.02f;
                out.push_back(Shape::polygon({{x - 0.045f, y}, {x - 0.03f, y + 0.13f - 0.02f * static_cast<float>(i)}, {x + 0.045f, y}}, gold).withGradient(darker(gold, 0.2f)));
            }
            break;
        case Extra::Whiskers: {
            const Vec2 m{p.at(0.85f), p.cy - p.bottom * 0.25f};
            out.push_back(Shape::stroke({m, {m.x + 0.08f, m.y - 0.05f}, {m.x + 0.12f, m.y - 0.14f}}, 0.014f, gold));
            out.push_back(Shape::stroke({m, {m.x + 0.1f, m.y - 0.01f}, {m.x + 0.19f, m.y - 0.06f}}, 0.014f, gold));
            break;
        }
        case Extra::Horn: {
            const float x = p.at(0.5f), y = p.yTop(x) - 0.02f;
            out.push_back(Shape::polygon({{x - 0.04f, y}, {x + 0.13f, y + 0.24f}, {x + 0.05f, y - 0.01f}}, kWhite).withGradient(gold));
            // The rings sit 30% and 55% of the way up. Their ends are interpolated along the
            // horn's two edges, which rise by (0.17, 0.24) and (0.08, 0.25) to the shared tip, so
            // these numbers must change together with the triangle above.
            for (float t : {0.3f, 0.55f})
                out.push_back(Shape::stroke({{x - 0.04f + 0.17f * t + 0.005f, y + 0.24f * t}, {x + 0.05f + 0.08f * t, y - 0.01f + 0.25f * t}}, 0.01f, darker(gold, 0.25f)));
            break;
        }
        case Extra::Lantern: {
            const float x = p.at(0.55f), y = p.yTop(x) - 0.02f;
            // Placed from the nose end, not from the stalk's foot, so the light hangs ahead of the
            // fish whatever its length: x = 0.42 on Round.
            const Vec2 bulb{p.x1() + 0.09f, y + 0.2f};
            out.push_back(Shape::stroke({{x, y}, {x + 0.02f, y + 0.17f}, {bulb.x - 0.07f, bulb.y + 0.06f}, bulb}, 0.014f, darker(c.main, 0.35f)));
            out.push_back(Shape::circle(bulb, 0.085f, alpha(gold, 0.28f)));
            out.push_back(Shape::circle(bulb, 0.045f, gold));
            out.push_back(Shape::circle({bulb.x - 0.012f, bulb.y + 0.014f}, 0.016f, kWhite));
            break;
        }
        case Extra::Halo: {
            const Vec2 h{p.cx - 0.02f, p.yTop(p.cx) + 0.12f};
            // A wide faint ring goes first and the narrow solid one over it, which reads as a
            // glow.
            out.push_back(Shape::stroke(arc(h, 0.17f, 0.045f, 0, 360, 24), 0.05f, alpha(gold, 0.3f), true));
            out.push_back(Shape::stroke(arc(h, 0.17f, 0.045f, 0, 360, 24), 0.022f, gold, true));
            break;
        }
        case Extra::Crown: {
            const float x = p.at(0.22f), y = p.yTop(x) - 0.03f, w = 0.13f, hgt = 0.16f;
            out.push_back(Shape::polygon({{x - w, y}, {x - w - 0.015f, y + hgt}, {x - w * 0.45f, y + hgt * 0.55f}, {x, y + hgt * 1.15f},
                                          {x + w * 0.45f, y + hgt * 0.55f}, {x + w + 0.015f, y + hgt}, {x + w, y}},
                                         lighter(gold, 0.25f))
                              .withGradient(darker(gold, 0.15f)));
            out.push_back(dot({x, y + hgt * 0.35f}, 0.022f, Color::hex(0xe23a5a), 8));
            out.push_back(dot({x - w * 0.6f, y + hgt * 0.3f}, 0.014f, Color::hex(0x3ac0e2), 6));
            out.push_back(dot({x + w * 0.6f, y + hgt * 0.3f}, 0.014f, Color::hex(0x3ac0e2), 6));
            // These beads sit on the crown's three tips, so the offsets repeat the polygon's
            // numbers. The exact comparison with zero works because the middle offset is a literal
            // 0.
            for (float dx : {-w - 0.015f, 0.0f, w + 0.015f})
                out.push_back(dot({x + dx, y + (dx == 0 ? hgt * 1.15f : hgt)}, 0.017f, lighter(gold, 0.4f), 6));
            break;
        }
    }
}

// Uses p.a as the radius in every direction, which suits the Puffer because its length, top and
// bottom are all 0.26 with exponents of 2, a true circle. Bases lie 0.01 inside the edge and tips
// 0.08 outside it, so the body must be painted afterwards to cover the bases.
void pufferSpikes(std::vector<Shape>& out, const Profile& p, Color c) {
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 22.5f + 11.0f;
        // Steps of 22.5 degrees from 11 put two spikes in this gap, at 168.5 and 191, so 14 of the
        // 16 are drawn.
        if (a > 150 && a < 210) continue;  // the tail joint
        const float t = a * 3.14159265f / 180, ct = std::cos(t), st = std::sin(t);
        const float r = p.a - 0.01f, w = 0.035f;
        Vec2 base{p.cx + r * ct, p.cy + r * st};
        out.push_back(Shape::polygon({{base.x - w * st, base.y + w * ct}, {p.cx + (r + 0.09f) * ct, p.cy + (r + 0.09f) * st}, {base.x + w * st, base.y - w * ct}}, c));
    }
}

}  // namespace

// Builds the body in place but leaves the tail and side fin around their own origins, with the
// attachment points stored separately, so they can be moved or turned about the joint before being
// placed. Scaling them here, about that origin, keeps the joint fixed.
FishModel fishModel(const Look& look) {
    const Family fam = family(look.body);
    const Paint c{Color::hex(look.main), Color::hex(look.second), Color::hex(look.accent)};
    const Profile& p = fam.body;
    FishModel m;
    m.tailJoint = {p.at(-0.86f), p.cy};
    m.tail = tail(look.tail, c);
    fishkit::place(m.tail, fam.parts);

    // Shapes are painted in list order, back to front: spikes or fins, dark rim, body, pattern,
    // shine, face, accessory. Moving a step changes what hides what.
    std::vector<Shape>& b = m.body;
    if (look.body == Body::Puffer) pufferSpikes(b, p, darker(c.accent, 0.1f));
    // The Puffer has spikes instead of a dorsal fin; its fin choice still shapes the side fin.
    if (look.body != Body::Puffer) dorsal(b, look.fins, fam, c, false);
    if (look.body == Body::Tall) dorsal(b, look.fins, fam, c, true);
    b.push_back(Shape::polygon(p.grown(0.014f).outline(), darker(c.main, 0.4f)));  // a soft dark rim keeps it crisp on any water

    Color top = lighter(c.main, 0.12f), bottom = darker(c.main, 0.08f);
    // This is the whole of the Gradient pattern, since pattern() adds no shapes for it.
    if (look.pattern == Pattern::Gradient) bottom = c.second;
    if (look.pattern == Pattern::Stars) top = lighter(c.main, 0.1f), bottom = darker(c.main, 0.55f);
    // Sleek fish get a pale belly, except where the pattern has already decided the lower colour.
    if (look.body == Body::Sleek && look.pattern != Pattern::Stars && look.pattern != Pattern::Gradient) bottom = mix(c.main, kWhite, 0.45f);
    b.push_back(Shape::polygon(p.outline(), top).withGradient(bottom));

    const Vec2 eye = eyeAt(fam);
    pattern(b, look.pattern, fam, c, eye);
    // Shine along the back.
    b.push_back(Shape::ellipse({p.cx - p.a * 0.1f, p.cy + p.top * 0.55f}, {p.a * 0.8f, p.top * 0.28f}, alpha(kWhite, 0.28f)));
    face(b, look.eye, fam, c, eye, look.eye == Eye::Big || look.eye == Eye::Lashes);
    extra(b, look.extra, fam, c, eye);

    m.finRoot = {p.at(0.12f), p.cy - p.bottom * 0.2f};
    m.fin = sideFin(look.fins, c);
    fishkit::place(m.fin, fam.parts);
    return m;
}

// Fish are numbered from 1 and stored from 0; a number that is not valid gets the first fish. The
// whole set is built on the first call and kept, so later calls just index it and the returned
// reference stays good while the program runs.
const FishModel& fishModel(int n) {
    static const std::array<FishModel, zorvel::fish::kCount> models = [] {
        std::array<FishModel, zorvel::fish::kCount> all;
        for (int i = 1; i <= zorvel::fish::kCount; ++i) all[static_cast<std::size_t>(i - 1)] = fishModel(zorvel::fish::entry(i).look);
        return all;
    }();
    return models[static_cast<std::size_t>(zorvel::fish::valid(n) ? n - 1 : 0)];
}

// Works on copies, so a shared cached model is left unchanged. The tail goes behind the body and
// the side fin in front. The scale is 1 because fishModel has already applied the family's size;
// scaling again would shrink the parts twice.
std::vector<Shape> fishPicture(const FishModel& m) {
    std::vector<Shape> all = m.tail;
    fishkit::place(all, 1, m.tailJoint);
    all.insert(all.end(), m.body.begin(), m.body.end());
    std::vector<Shape> fin = m.fin;
    fishkit::place(fin, 1, m.finRoot);
    all.insert(all.end(), fin.begin(), fin.end());
    return all;
}

}  // namespace scenes::art
