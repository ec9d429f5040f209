/*
 * Makes a pilot see late and tap late. seen() replays the spike masks from a queue of changes and
 * may shift the wall ahead by one slot, while tap() holds a chosen tap until its moment. Both draw
 * from one generator, so the order of calls affects the results.
 */
#include "pilot/pilot_pace.hpp"

namespace zorvel {

namespace {
// Bits pushed past either end are lost: with 4 slots, 1001 shifted by 1 gives 0010.
std::uint32_t shifted(std::uint32_t mask, int by, int slots) {
    const std::uint32_t all = slots >= 32 ? ~0u : (1u << slots) - 1;
    return (by > 0 ? mask << by : by < 0 ? mask >> -by : mask) & all;
}
}  // namespace

PaceKeeper::Masks PaceKeeper::seen(double now, Masks actual, bool headingRight, int slots) {
    Masks view = actual;
    if (pace_.reaction > 0) {
        if (history_.empty() || history_.back().second.left != actual.left || history_.back().second.right != actual.right)
            history_.emplace_back(now, actual);
        // The newest change old enough to be seen; older ones are past.
        while (history_.size() > 1 && history_[1].first <= now - pace_.reaction) history_.pop_front();
        view = history_.front().second;
    }
    std::uint32_t& ahead = headingRight ? view.right : view.left;
    // Rolled only when the seen layout ahead changes, so a misreading holds steady between frames.
    if (ahead != lastAhead_) {
        lastAhead_ = ahead;
        std::uniform_real_distribution<float> chance(0, 1);
        shift_ = ahead != 0 && pace_.misjudge > 0 && chance(random_) < pace_.misjudge ? (chance(random_) < 0.5f ? -1 : 1) : 0;
    }
    ahead = shifted(ahead, shift_, slots);
    return view;
}

bool PaceKeeper::tap(double now, bool chosen) {
    // A waiting tap takes precedence: further choices are ignored until it lands.
    if (pendingTap_ >= 0) {
        if (now + 1e-9 < pendingTap_) return false;
        pendingTap_ = -1;
        return true;
    }
    if (!chosen) return false;
    if (pace_.tapSpread <= 0) return true;
    std::uniform_real_distribution<double> late(0, pace_.tapSpread);
    pendingTap_ = now + late(random_);
    return tap(now, false);
}

}  // namespace zorvel
