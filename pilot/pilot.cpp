#include "pilot/pilot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "foundation/names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/renderer.hpp"

namespace zorvel {

using namespace platform;

namespace {
constexpr float kStep = 0.02f;         // the physics step
constexpr float kLag = 0.035f;         // a tap acts at the next physics step
constexpr float kMaxLookAhead = 3.0f;  // seconds
constexpr float kBelow = 0.34f;        // tap when the fish will be this far under its target
constexpr float kClearance = 0.06f;    // kept from every spike, beyond touching
constexpr float kClimb = 0.6f;         // further under the target than this, the fish climbs
constexpr float kClimbSpeed = 2.0f;
constexpr int kPlans = 40;             // first taps tried, one physics step apart
constexpr float kAfterWall = 0.4f;     // seconds past the turn a plan must stay clear
}  // namespace

Pilot::Pilot(PilotGeometry g, PilotPace pace, std::uint32_t seed) : g_(std::move(g)), pace_(pace, seed) {
    if (g_.secondPlayer) {
        // Turned over: the floor becomes the ceiling and the slots run the other way.
        const float ceiling = -g_.floorY, floor = -g_.ceilingY;
        g_.ceilingY = ceiling;
        g_.floorY = floor;
        for (float& y : g_.slotY) y = -y;
        std::reverse(g_.slotY.begin(), g_.slotY.end());
    }
    spikeGap_ = g_.spikeHalfHeight + g_.fishRadius + kClearance;
    nearWallX_ = g_.wallInnerX - g_.spikeReach;
    gravityStep_ = g_.gravity * kStep;
    tapDrop_ = 0.5f * g_.gravity * kLag * kLag;
    setCeilingAndFloor(g_.ceilingY, g_.floorY);
}

void Pilot::setCeilingAndFloor(float ceiling, float floor) const {
    ceiling_ = ceiling;
    floor_ = floor;
    middle_ = (ceiling + floor) / 2;
}

void Pilot::findPlayfield(Engine& e) const {
    seenIn_ = &e;
    fish_ = e.find(g_.secondPlayer ? names::CPURiba : names::SveRibe);
    spikes_.clear();
    // The ceiling and the floor where the scene put them: a duel's reach the
    // screen's edges, further out than a round's.
    ceilingSlab_ = e.findWithTag(tags::gore);
    floorSlab_ = e.findWithTag(tags::dole);
    if (!fish_) return;
    // Hidden ones too: a spike whose wall is off now may show later.
    e.forEachObject([&](GameObject& o) {
        if (o.tag() != tags::prepreka) return;
        const Vec3 p = o.transform().position();
        for (std::size_t k = 0; k < g_.slotY.size(); ++k)
            if (std::abs(g_.slotY[k] - flip(p.y)) < 0.2f) spikes_.push_back({o.handle(), k, p.x > 0});
    });
}

bool Pilot::look(Engine& e, View& v) const {
    if (seenIn_ != &e || !fish_ || !fish_->inScene() || !fish_->activeInHierarchy()) findPlayfield(e);
    GameObject* fish = fish_.get();
    if (!fish || !fish->inScene() || !fish->activeInHierarchy()) return false;
    auto* rb = fish->get<Rigidbody>();
    if (!rb) return false;
    readCeilingAndFloor();
    v.at = fish->transform().position();
    v.velocity = rb->velocity();
    v.at.y = flip(v.at.y);
    v.velocity.y = flip(v.velocity.y);
    if (v.velocity.x == 0) return false;  // not flying yet
    const bool right = v.velocity.x > 0;
    PaceKeeper::Masks out;
    for (const Spike& s : spikes_) {
        GameObject* o = s.obj.get();
        if (!o || !o->inScene() || !o->activeInHierarchy()) continue;
        // A spike inside its wall is not drawn: the player does not see it.
        auto* r = o->get<Renderer>();
        if (!r || !r->enabled() || s.slot >= 32) continue;
        (s.rightWall ? out.right : out.left) |= 1u << s.slot;
    }
    const int slots = static_cast<int>(g_.slotY.size());
    const PaceKeeper::Masks seen = pace_.seen(e.time().time(), out, right, slots);
    v.spikeOut.assign(g_.slotY.size(), 0);
    v.outHeights.clear();
    v.behindHeights.clear();
    const std::uint32_t ahead = right ? seen.right : seen.left, behind = right ? seen.left : seen.right;
    for (int k = 0; k < slots; ++k) {
        const float y = g_.slotY[static_cast<std::size_t>(k)];
        if (ahead & (1u << k)) {
            v.spikeOut[static_cast<std::size_t>(k)] = 1;
            v.outHeights.push_back(y);
        }
        if (behind & (1u << k)) v.behindHeights.push_back(y);
    }
    return true;
}

namespace {
// The inner face of a ceiling (its underside) or a floor (its top), or none.
std::optional<float> innerFace(const Obj& slab, bool ceiling) {
    GameObject* o = slab.get();
    if (!o || !o->inScene() || !o->activeInHierarchy()) return std::nullopt;
    auto* box = o->get<BoxCollider>();
    if (!box) return std::nullopt;
    const float half = box->size().y * o->transform().lossyScale().y / 2;
    const float y = o->transform().position().y;
    return ceiling ? y - half : y + half;
}
}  // namespace

void Pilot::readCeilingAndFloor() const {
    const auto ceiling = innerFace(ceilingSlab_, true), floor = innerFace(floorSlab_, false);
    if (!ceiling || !floor || *floor >= *ceiling) return;  // the geometry's own stand
    // Turned over, the floor is the second fish's ceiling.
    const float top = g_.secondPlayer ? -*floor : *ceiling, bottom = g_.secondPlayer ? -*ceiling : *floor;
    if (top != ceiling_ || bottom != floor_) setCeilingAndFloor(top, bottom);
}

// The middle of the free run of slots nearest the fish, wider runs preferred.
float Pilot::targetHeight(const View& v) const {
    const int n = static_cast<int>(g_.slotY.size());
    float best = middle_, bestScore = 1e9f;
    for (int a = 0; a < n;) {
        if (v.spikeOut[static_cast<std::size_t>(a)]) {
            ++a;
            continue;
        }
        int b = a;
        while (b + 1 < n && !v.spikeOut[static_cast<std::size_t>(b + 1)]) ++b;
        // Keep clear of the ceiling and the floor at the ends.
        const float top = g_.slotY[static_cast<std::size_t>(a)] - (a == 0 ? 0.3f : 0.0f);
        const float bottom = g_.slotY[static_cast<std::size_t>(b)] + (b == n - 1 ? 0.3f : 0.0f);
        const float mid = (top + bottom) / 2;
        const float score = std::abs(mid - v.at.y) - 0.8f * static_cast<float>(b - a);
        if (score < bestScore) bestScore = score, best = mid;
        a = b + 1;
    }
    return std::clamp(best, floor_ + 0.6f, ceiling_ - 0.8f);
}

bool Pilot::hitsCeilingOrFloor(float y) const {
    return y + g_.fishRadius + kClearance >= ceiling_ || y - g_.fishRadius - kClearance <= floor_;
}

inline bool Pilot::hits(const View& v, float x, float y) const {
    if (hitsCeilingOrFloor(y)) return true;
    // Near a wall the spikes standing out of it count: ahead, or behind just after the turn.
    if (std::abs(x) + g_.fishHalfLength < nearWallX_) return false;
    const bool nearWallAhead = (x > 0) == (v.velocity.x > 0);
    for (float h : nearWallAhead ? v.outHeights : v.behindHeights)
        if (std::abs(y - h) < spikeGap_) return true;
    return false;
}

// Where the fish will be when a tap given now takes effect.
float Pilot::heightAtTap(float y, float vy) const { return y + vy * kLag + tapDrop_; }

bool Pilot::rule(float y, float vy, float target) const {
    const float at = heightAtTap(y, vy);
    // Well below the target: climb, tapping again as soon as the last flap slows.
    if (target - at > kClimb) return vy < kClimbSpeed;
    return vy < 0 && at < target - kBelow;
}

Pilot::Flight Pilot::start(const View& v) const {
    Flight f;
    f.x = v.at.x;
    f.y = v.at.y;
    f.vx = v.velocity.x;
    f.vy = v.velocity.y;
    return f;
}

// As in the game, a tap acts after the physics step of the frame it comes in.
inline Pilot::Outcome Pilot::fly(const View& v, Flight& f, int& tapStep, float target) const {
    if (f.step == tapStep) f.vy = g_.flapSpeed;
    f.vy += gravityStep_;
    f.y += f.vy * kStep;
    f.x += f.vx * kStep;
    const bool turned = f.bouncedAt >= 0;
    if (turned ? hitsCeilingOrFloor(f.y) : hits(v, f.x, f.y)) return Outcome::Hits;
    if (!turned && std::abs(f.x) + g_.fishHalfLength >= g_.wallInnerX) {
        // The wall turns the fish with a small hop, a stronger one low down,
        // and its spikes slide back in; the ceiling and the floor must
        // stay clear after it too, or the pass was a trap.
        f.bouncedAt = f.t;
        f.vx = -f.vx;
        f.vy = flip(flip(f.y) < -2.0f ? 2.0f : 1.0f);
    }
    if (f.bouncedAt >= 0 && f.t - f.bouncedAt > kAfterWall) return Outcome::Clear;
    if (f.step >= tapStep && rule(f.y, f.vy, f.bouncedAt >= 0 ? middle_ : target)) tapStep = f.step + 2;
    f.t += kStep;
    ++f.step;
    return Outcome::Flying;
}

bool Pilot::clearFrom(const View& v, Flight f, int tapStep, float target) const {
    while (f.t < kMaxLookAhead) {
        const Outcome o = fly(v, f, tapStep, target);
        if (o != Outcome::Flying) return o == Outcome::Clear;
    }
    return true;
}

// Plays a plan forward from now until the fish reaches the wall ahead and a
// little past it: no tap before `firstTap` frames from now (0: tap now), a tap
// then, and the hold-the-target rule after it.
bool Pilot::safe(const View& v, int firstTap, float target) const {
    return clearFrom(v, start(v), firstTap + 1, target);
}

bool Pilot::decide(Engine& e) {
    View& v = view_;
    bool tap = false;
    if (look(e, v)) {
        const float target = targetHeight(v);
        tap = rule(v.at.y, v.velocity.y, target);
        // The rule's choice when it stays clear of everything; otherwise tap
        // now only if no later first tap would do.
        if (!safe(v, tap ? 0 : 1, target))
            tap = tap ? !safe(v, 1, target) && !anyLaterTapIsSafe(v, target)
                      : safe(v, 0, target) && !anyLaterTapIsSafe(v, target);
    }
    // The pace may hold the tap back a little.
    return pace_.tap(e.time().time(), tap);
}

// Every later plan coasts until its first tap: that stretch is flown once,
// and each plan goes on from the coast's state at its tap.
bool Pilot::anyLaterTapIsSafe(const View& v, float target) const {
    coast_.clear();
    Flight f = start(v);
    coast_.push_back(f);
    int never = std::numeric_limits<int>::max();
    Outcome coastEnd = Outcome::Flying;
    while (coast_.size() <= static_cast<std::size_t>(kPlans) && f.t < kMaxLookAhead) {
        coastEnd = fly(v, f, never, target);
        if (coastEnd != Outcome::Flying) break;
        coast_.push_back(f);  // the state at the start of the next step
    }
    for (int k = 2; k < kPlans; ++k) {
        const auto tapStep = static_cast<std::size_t>(k + 1);
        // The coast ended before this tap: it decides this plan and every later one.
        if (tapStep >= coast_.size()) return coastEnd != Outcome::Hits;
        if (clearFrom(v, coast_[tapStep], k + 1, target)) return true;
    }
    return false;
}

}  // namespace zorvel
