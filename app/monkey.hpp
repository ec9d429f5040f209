#pragma once
// A monkey player for soak runs: random taps, multi-finger touches, drags,
// Escape, clicks on whatever buttons are in view, host callbacks and
// relaunches, seeded, with the game's invariants checked every frame:
// at most one dialog shown, coins never negative, every stored key of its
// kind, no error line in the log (and, with ZORVEL_MONKEY_FRAME_BUDGET_MS
// set, no frame over that much CPU time).

#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/session.hpp"

namespace app {

struct MonkeyResult {
    long long frames = 0;
    int relaunches = 0;
    long taps = 0, buttonClicks = 0, hostCallbacks = 0;
    double worstFrameMs = 0;
    std::string violation;  // the first broken invariant, with its frame; "" when none
};

// Ends early at a broken invariant or a stop signal.
MonkeyResult runMonkey(const SessionConfig& config, long long frames, std::uint32_t seed, int fps);
// A fresh folder of its own under the temporary folder, and its removal.
std::string monkeyDataDir();
void removeMonkeyDataDir(const std::string& dir);
// One JSON line.
std::string describe(const MonkeyResult& r, std::uint32_t seed);

}  // namespace app
