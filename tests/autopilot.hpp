#pragma once
// A small autopilot for test rounds: it looks at the fish's height and the
// free slots on the wall ahead, and taps to hold the fish in the middle of the
// nearest gap. It reads only what a player sees: positions of things.

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/names.hpp"
#include "platform/core/engine.hpp"
#include "scenes/level.hpp"

namespace testing_game {

class Autopilot {
public:
    // Whether to tap in this frame.
    bool decide(platform::Engine& e) {
        platform::Obj fish = e.find(zorvel::names::SveRibe);
        if (!fish) return false;
        const platform::Vec3 at = fish->transform().position();
        const platform::Vec3 v = fish->get<platform::Rigidbody>()->velocity();
        if (v.x == 0) return false;
        const bool right = v.x > 0;
        const float target = targetHeight(e, at, right);
        // A flap climbs 0.5 in 0.2 s and falls back in another 0.2 s: flapping
        // when falling through a little below the target keeps every arc within
        // about 0.3 of it, which fits a gap of one free slot.
        return v.y < 0 && at.y < target - 0.28f;
    }

private:
    static constexpr int kSlots = scenes::level::obstaclesPerWall;

    float targetHeight(platform::Engine& e, platform::Vec3 at, bool right) {
        std::vector<bool> taken(kSlots, false);
        for (auto& o : e.findAllWithTag("prepreka")) {
            const platform::Vec3 p = o->transform().position();
            if ((p.x > 0) != right) continue;
            // Out of its wall, or on its way out.
            if (std::abs(p.x) > scenes::level::wallInnerX + 0.05f) continue;
            const int slot = slotOf(p.y);
            if (slot >= 0) taken[static_cast<std::size_t>(slot)] = true;
        }
        // The middle of the free run nearest the fish, preferring wider runs.
        float best = 0.3f, bestScore = 1e9f;
        for (int a = 0; a < kSlots;) {
            if (taken[static_cast<std::size_t>(a)]) {
                ++a;
                continue;
            }
            int b = a;
            while (b + 1 < kSlots && !taken[static_cast<std::size_t>(b + 1)]) ++b;
            // Keep clear of the ceiling and floor spikes at the ends.
            float top = scenes::level::slotY(a) - (a == 0 ? 0.25f : 0.0f);
            float bottom = scenes::level::slotY(b) + (b == kSlots - 1 ? 0.25f : 0.0f);
            float mid = (top + bottom) / 2;
            float score = std::abs(mid - at.y) - 0.8f * static_cast<float>(b - a);
            if (score < bestScore) bestScore = score, best = mid;
            a = b + 1;
        }
        return std::clamp(best, -2.9f, 3.4f);
    }

    static int slotOf(float y) {
        for (int k = 0; k < kSlots; ++k)
            if (std::abs(scenes::level::slotY(k) - y) < 0.2f) return k;
        return -1;
    }
};

}  // namespace testing_game
