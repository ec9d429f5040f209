/*
 * Builds an indexed triangle list in pixel space from shapes, appending to whatever the mesh
 * already holds. A filled shape becomes an outline in local coordinates, is mapped to pixels,
 * triangulated and ringed by a strip fading to zero alpha; a stroke is instead cut into cross
 * sections that are stitched together. local_ and px_ run in step, index for index, because
 * positions come from pixels but gradients from local heights. Both are overwritten by the next
 * shape, and a degenerate shape adds nothing.
 */
#include "platform/sdl/shape_mesh.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// How far a curve's chords may stray from the true curve, in pixels.
constexpr float kCurveError = 0.25f;
// Joins turning more than this (radians) are rounded; milder ones are mitred.
constexpr float kRoundJoinAbove = kPi / 2;
// Half of the fringe: edges are pulled in and pushed out by this much.
constexpr float kHalfFringe = 0.5f;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
bool near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }
Vec2 unit(Vec2 v) {
    float l = std::sqrt(dot2(v, v));
    return l > 1e-9f ? v * (1.0f / l) : Vec2{};
}
Vec2 perp(Vec2 d) { return {-d.y, d.x}; }
Vec2 rotate(Vec2 v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Chords for a full turn of a circle `radiusPx` pixels across.
int curveSteps(float radiusPx) {
    // The deepest gap between arc and chord is r * (1 - cos(step / 2)), solved here for step. A
    // radius of 100 gives acos(0.9975) = 0.0707, a step of 0.141 and 45 chords. For tiny radii the
    // acos argument would fall below -1, so the minimum is returned outright.
    if (radiusPx <= kCurveError) return 8;
    float step = 2.0f * std::acos(1.0f - kCurveError / radiusPx);
    int n = static_cast<int>(std::ceil(2.0f * kPi / step));
    return std::clamp(n, 8, 192);
}

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// o is 1 or -1 by winding and flips the signs to suit. Points on an edge count as outside.
bool strictlyInside(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float o) {
    return cross(b - a, p - a) * o > 0 && cross(c - b, p - b) * o > 0 && cross(a - c, p - c) * o > 0;
}

}  // namespace

Affine2 Affine2::then(const Affine2& o) const {
    // this(o(p)) = A·(O·p + ot) + t
    Affine2 r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

SDL_Color ShapeMesh::colourAt(const Shape& s, float localY, float minY, float maxY, Color tint, float alpha) const {
    Color c = s.color;
    // The blend runs from 0 at the largest local y to 1 at the smallest: for y = 20 in -10..30 it
    // is (30 - 20) / 40 = 0.25. A flat shape keeps the first colour, as the division would be by
    // zero.
    if (s.gradient && maxY > minY) c = lerp(s.color, s.color2, (maxY - localY) / (maxY - minY));
    c = c * tint;
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}

void ShapeMesh::add(const Shape& s, const Affine2& toPixels, Color tint) {
    if (s.kind == Shape::Kind::Stroke) {
        addStroke(s, toPixels, tint);
        return;
    }
    outline(s, toPixels.scale());
    fillOutline(s, toPixels, tint);
}

void ShapeMesh::arc(Vec2 centre, Vec2 radii, float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        local_.push_back({centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)});
    }
}

void ShapeMesh::outline(const Shape& s, float pixelScale) {
    local_.clear();
    switch (s.kind) {
        case Shape::Kind::Polygon:
            local_.assign(s.points.begin(), s.points.end());
            break;
        case Shape::Kind::Ellipse: {
            Vec2 r{std::fabs(s.size.x) * 0.5f, std::fabs(s.size.y) * 0.5f};
            int n = curveSteps(std::max(r.x, r.y) * pixelScale);
            // arc() writes both ends, so it stops one step short of the full turn: n = 8 gives 7
            // steps ending at 315 degrees, and the first point is not repeated.
            arc(s.center, r, 0, 2 * kPi * static_cast<float>(n - 1) / static_cast<float>(n), n - 1);
            break;
        }
        case Shape::Kind::RoundedRect: {
            float hx = std::fabs(s.size.x) * 0.5f, hy = std::fabs(s.size.y) * 0.5f;
            // A radius larger than half the shorter side would make the corner arcs overlap; a 100
            // x 40 box with radius 30 is held to 20 and becomes a pill.
            float r = std::clamp(s.cornerRadius, 0.0f, std::min(hx, hy));
            Vec2 c = s.center;
            if (r * pixelScale < 0.05f) {
                local_ = {{c.x + hx, c.y + hy}, {c.x - hx, c.y + hy}, {c.x - hx, c.y - hy}, {c.x + hx, c.y - hy}};
                break;
            }
            int q = std::max(2, curveSteps(r * pixelScale) / 4);
            arc({c.x + hx - r, c.y + hy - r}, {r, r}, 0, kPi / 2, q);
            arc({c.x - hx + r, c.y + hy - r}, {r, r}, kPi / 2, kPi, q);
            arc({c.x - hx + r, c.y - hy + r}, {r, r}, kPi, 1.5f * kPi, q);
            arc({c.x + hx - r, c.y - hy + r}, {r, r}, 1.5f * kPi, 2 * kPi, q);
            break;
        }
        case Shape::Kind::Stroke:
            break;
    }
}

void ShapeMesh::fillOutline(const Shape& s, const Affine2& m, Color tint) {
    px_.clear();
    std::size_t kept = 0;
    // Near-identical neighbours are dropped because a zero-length edge has no normal. local_ is
    // compacted in place with the same choices, kept never passing i, so both arrays stay matched.
    for (std::size_t i = 0; i < local_.size(); ++i) {
        Vec2 p = m.apply(local_[i]);
        if (!px_.empty() && near(p, px_.back())) continue;
        px_.push_back(p);
        local_[kept++] = local_[i];
    }
    local_.resize(kept);
    while (px_.size() > 1 && near(px_.front(), px_.back())) {
        px_.pop_back();
        local_.pop_back();
    }
    const int n = static_cast<int>(px_.size());
    if (n < 3) return;

    // The shoelace sum, twice the signed area; its sign tells the winding, and o = 1 or -1 lets
    // later tests treat both windings alike.
    float area = 0;
    for (int i = 0; i < n; ++i) area += cross(px_[i], px_[(i + 1) % n]);
    if (std::fabs(area) < 1e-4f) return;
    const float o = area > 0 ? 1.0f : -1.0f;

    normals_.resize(n);
    for (int i = 0; i < n; ++i) {
        Vec2 d = unit(px_[(i + 1) % n] - px_[i]);
        normals_[i] = Vec2{d.y, -d.x} * o;
    }
    float minY = local_[0].y, maxY = local_[0].y;
    for (Vec2 p : local_) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }

    const int base = static_cast<int>(vertices_.size());
    vertices_.resize(vertices_.size() + 2 * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Dividing the averaged normal by its squared length moves both edges out by kHalfFringe.
        // At a right angle the average is (0.5, 0.5), len2 is 0.5, inv is 2, and dm becomes (0.5,
        // 0.5).
        Vec2 dm = (normals_[(i + n - 1) % n] + normals_[i]) * 0.5f;
        float len2 = dot2(dm, dm);
        // Miter, capped so a sharp tip's fringe stays within a pixel.
        float inv = len2 > 1e-6f ? std::min(1.0f / len2, 4.0f) : 0.0f;
        dm = dm * (inv * kHalfFringe);
        SDL_Color col = colourAt(s, local_[i].y, minY, maxY, tint, 1.0f);
        SDL_Color edge = col;
        edge.a = 0;
        Vec2 in = px_[i] - dm, out = px_[i] + dm;
        // The first n vertices are the solid inner ring, the next n the transparent outer ring;
        // triangulate() and the strip below rely on that layout.
        vertices_[base + i] = SDL_Vertex{{in.x, in.y}, col, {0, 0}};
        vertices_[base + n + i] = SDL_Vertex{{out.x, out.y}, edge, {0, 0}};
    }
    triangulate(base, o);
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        int ii = base + i, ij = base + j, oi = base + n + i, oj = base + n + j;
        indices_.insert(indices_.end(), {ii, ij, oj, ii, oj, oi});
    }
}

void ShapeMesh::triangulate(int base, float o) {
    const int n = static_cast<int>(px_.size());
    bool convex = true;
    // A corner turning against the winding by more than a small tolerance rules out the cheap fan
    // at the end.
    for (int i = 0; i < n && convex; ++i) {
        Vec2 a = px_[(i + n - 1) % n], b = px_[i], c = px_[(i + 1) % n];
        if (cross(b - a, c - b) * o < -1e-4f) convex = false;
    }
    if (!convex) {
        // Ear clipping: fine for the few dozen points a game shape has.
        ring_.resize(n);
        for (int i = 0; i < n; ++i) ring_[i] = i;
        while (ring_.size() > 3) {
            const std::size_t sz = ring_.size();
            bool clipped = false;
            for (std::size_t k = 0; k < sz; ++k) {
                int i0 = ring_[(k + sz - 1) % sz], i1 = ring_[k], i2 = ring_[(k + 1) % sz];
                Vec2 a = px_[i0], b = px_[i1], c = px_[i2];
                float turn = cross(b - a, c - b) * o;
                if (std::fabs(turn) < 1e-6f) {  // collinear: drop the point, no triangle
                    ring_.erase(ring_.begin() + static_cast<std::ptrdiff_t>(k));
                    clipped = true;
                    break;
                }
                if (turn < 0) continue;
                bool blocked = false;
                for (int idx : ring_) {
                    if (idx == i0 || idx == i1 || idx == i2) continue;
                    if (strictlyInside(px_[idx], a, b, c, o)) {
                        blocked = true;
                        break;
                    }
                }
                if (blocked) continue;
                indices_.insert(indices_.end(), {base + i0, base + i1, base + i2});
                ring_.erase(ring_.begin() + static_cast<std::ptrdiff_t>(k));
                clipped = true;
                break;
            }
            if (!clipped) break;  // not a simple polygon: fan the rest
        }
        // Normally three corners remain and this emits the last triangle.
        for (std::size_t k = 1; k + 1 < ring_.size(); ++k)
            indices_.insert(indices_.end(), {base + ring_[0], base + ring_[k], base + ring_[k + 1]});
        return;
    }
    for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
}

void ShapeMesh::addStroke(const Shape& s, const Affine2& m, Color tint) {
    px_.clear();
    local_.clear();
    for (Vec2 p : s.points) {
        Vec2 q = m.apply(p);
        if (!px_.empty() && near(q, px_.back())) continue;
        px_.push_back(q);
        local_.push_back(p);
    }
    bool closed = s.closed;
    while (closed && px_.size() > 2 && near(px_.front(), px_.back())) {
        px_.pop_back();
        local_.pop_back();
    }
    const int n = static_cast<int>(px_.size());
    if (n < 2) return;
    // Two points cannot enclose anything, so they are drawn as an open line with two caps.
    if (n < 3) closed = false;
    const float hw = 0.5f * std::fabs(s.strokeWidth) * m.scale();
    if (hw <= 0) return;
    // Lines thinner than the fringe keep their centre and fade instead.
    const float inset = std::min(1.0f, hw / kHalfFringe);
    // Alpha keeps the total coverage equal to the width: with hw = 0.25 the centre gets 0.5 / 0.75
    // = 0.667, fading over 0.75 pixels on each side, and 0.667 * 0.75 = 0.5, the line's width.
    const float alpha = hw < kHalfFringe ? 2 * hw / (hw + kHalfFringe) : 1.0f;

    float minY = local_[0].y, maxY = local_[0].y;
    for (Vec2 p : local_) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }

    // Cross sections along the line: left and right edge points and the
    // direction (half a pixel long, mitred) their fringe grows in.
    struct Section {
        Vec2 l, r, el, er;
        float y;
        int shared = 0;  // -1: l is the previous section's l (round join); +1: r is
    };
    thread_local std::vector<Section> secs;
    secs.clear();
    for (int i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        const Vec2 p = px_[i];
        const float y = local_[i].y;
        Vec2 dIn = hasPrev ? unit(p - px_[(i + n - 1) % n]) : Vec2{};
        Vec2 dOut = hasNext ? unit(px_[(i + 1) % n] - p) : Vec2{};
        if (!hasPrev || !hasNext) {
            Vec2 d = hasNext ? dOut : dIn;
            Vec2 nr = perp(d);
            Vec2 t = hasNext ? d * -1.0f : d;  // the cap's fringe grows past the end
            secs.push_back({p + nr * hw, p - nr * hw, (nr + t) * kHalfFringe, (nr * -1.0f + t) * kHalfFringe, y});
            continue;
        }
        Vec2 nIn = perp(dIn), nOut = perp(dOut);
        // Signed angle: positive bends towards perp(), the l side, which makes r the outer side of
        // the join.
        float turn = std::atan2(cross(dIn, dOut), dot2(dIn, dOut));
        Vec2 md = unit(nIn + nOut);
        if (dot2(md, md) < 0.5f) md = dIn * -1.0f;  // the line doubles back
        // Up to a right-angle turn c is at least 0.707, so the floor of 0.25 only limits the inner
        // corner of sharper joins, to 4 * hw from the point.
        float c = std::max(dot2(md, nIn), 0.25f);  // cos of half the turn
        if (std::fabs(turn) <= kRoundJoinAbove) {
            Vec2 e = md * (kHalfFringe / c);
            secs.push_back({p + md * (hw / c), p - md * (hw / c), e, e * -1.0f, y});
            continue;
        }
        // Round join: an arc on the outer side, the inner side mitred.
        const float outer = turn > 0 ? -1.0f : 1.0f;
        Vec2 innerPt = p - md * (outer * hw / c);
        Vec2 innerE = md * (-outer * kHalfFringe / c);
        // The join's share of a full circle's chords: hw = 5 gives curveSteps() 10, and a turn of
        // 120 degrees takes a third, 3.33, rounded up to 4 steps and 5 sections.
        int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(turn) * static_cast<float>(curveSteps(hw)) / (2 * kPi))));
        for (int j = 0; j <= steps; ++j) {
            Vec2 dir = rotate(nIn * outer, turn * static_cast<float>(j) / static_cast<float>(steps));
            Vec2 op = p + dir * hw, oe = dir * kHalfFringe;
            // The first section of the fan joins the incoming segment as a normal strip; the rest
            // reuse the inner point.
            int shared = j == 0 ? 0 : (outer > 0 ? 1 : -1);
            if (outer > 0)
                secs.push_back({op, innerPt, oe, innerE, y, shared});
            else
                secs.push_back({innerPt, op, innerE, oe, y, shared});
        }
    }

    const int base = static_cast<int>(vertices_.size());
    const int count = static_cast<int>(secs.size());
    for (const Section& q : secs) {
        SDL_Color col = colourAt(s, q.y, minY, maxY, tint, alpha);
        SDL_Color edge = col;
        edge.a = 0;
        // On a straight stretch 4 pixels wide hw is 2: full colour ends 1.5 from the centre and
        // fades out at 2.5. Under a pixel wide, ls and rs meet at the centre.
        Vec2 ls = q.l - q.el * inset, rs = q.r - q.er * inset, lo = q.l + q.el, ro = q.r + q.er;
        vertices_.push_back({{ls.x, ls.y}, col, {0, 0}});
        vertices_.push_back({{rs.x, rs.y}, col, {0, 0}});
        vertices_.push_back({{lo.x, lo.y}, edge, {0, 0}});
        vertices_.push_back({{ro.x, ro.y}, edge, {0, 0}});
    }
    auto LS = [&](int k) { return base + 4 * k; };
    auto RS = [&](int k) { return base + 4 * k + 1; };
    auto LO = [&](int k) { return base + 4 * k + 2; };
    auto RO = [&](int k) { return base + 4 * k + 3; };
    const int spans = closed ? count : count - 1;
    for (int k = 0; k < spans; ++k) {
        int a = k, b = (k + 1) % count;
        // Inside a round join one side stays on the same point: a fan, not a strip.
        const int shared = secs[static_cast<std::size_t>(b)].shared;
        // shared picks the halves: 0 emits both, -1 only the right body triangle and right fringe,
        // +1 only the left ones. The body triangle left out would have no area.
        if (shared <= 0) indices_.insert(indices_.end(), {LS(a), RS(a), RS(b), RS(a), RO(a), RO(b), RS(a), RO(b), RS(b)});
        if (shared >= 0) indices_.insert(indices_.end(), {LS(a), RS(b), LS(b), LO(a), LS(a), LS(b), LO(a), LS(b), LO(b)});
    }
    if (!closed) {
        // The two end sections get a fringe quad across the line, since their outer points already
        // reach half a pixel past the end.
        for (int k : {0, count - 1}) indices_.insert(indices_.end(), {LS(k), LO(k), RO(k), LS(k), RO(k), RS(k)});
    }
}

}  // namespace platform
