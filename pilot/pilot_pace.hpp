#pragma once
// What slows the built-in pilot to a player's pace: it sees a new spike
// layout only a reaction time after it changed, its taps land a little after
// the moment it chose, and now and then it misreads the gap by one slot.

#include <cstdint>
#include <deque>
#include <random>

namespace zorvel {

struct PilotPace {
    float reaction = 0;   // seconds before a change of the spikes is seen
    float tapSpread = 0;  // each tap lands a random 0 to this many seconds late
    float misjudge = 0;   // chance that a new layout is read one slot off
};

// The pilot's eyes and hand under a pace; deterministic for a seed.
class PaceKeeper {
public:
    PaceKeeper(PilotPace pace, std::uint32_t seed) : pace_(pace), random_(seed) {}
    const PilotPace& pace() const { return pace_; }

    // The spikes out on each wall now (a bit per slot); the masks as the
    // pilot sees them come back, a reaction time late and perhaps misread.
    struct Masks {
        std::uint32_t left = 0, right = 0;
    };
    Masks seen(double now, Masks actual, bool headingRight, int slots);

    // Whether a tap lands in this frame, given whether the pilot chose one now.
    bool tap(double now, bool chosen);

private:
    PilotPace pace_;
    std::minstd_rand random_;
    std::deque<std::pair<double, Masks>> history_;
    std::uint32_t lastAhead_ = 0;
    int shift_ = 0;          // the misreading of the layout ahead: -1, 0 or +1 slot
    double pendingTap_ = -1;  // when a chosen tap lands, or -1
};

}  // namespace zorvel
