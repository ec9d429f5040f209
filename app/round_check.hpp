#pragma once
// Checks a round recording by flying it again, headless, through the game's
// own engine and scenes: accepted only when every frame's physics digest
// matches, the round was started from Start and ended, and it ended with the
// claimed score. What no player's game would send is refused before the
// flight: another version or other assets, another frame rate, frame steps
// outside a window's range (slow motion), a screen outside the game's
// limits, more game time than real time passed since the round was handed
// out, or more game time than the board allows.
//
// This proves the round was flown by the game's rules with this input; it
// cannot prove who or what gave the input.

#include <optional>
#include <string>
#include <string_view>

#include "platform/input/recording.hpp"

namespace app {

enum class Verdict { Accepted, Malformed, Version, Diverged, Score, NoRound, Timing, TooLong };

// The word a board answers and counts each verdict by.
const char* verdictWord(Verdict v);
std::optional<Verdict> verdictFromWord(std::string_view word);

struct CheckLimits {
    int fps = 60;                     // the game's frame rate
    double maxGameSeconds = 3600;     // the longest round a board takes
    std::optional<double> realSeconds;  // real time since the round was handed out, when known
    static constexpr int kMinScreen = 64, kMaxScreen = 4096;
    static constexpr double kMaxStep = 0.25;  // a window's longest frame step
};

struct CheckResult {
    Verdict verdict = Verdict::Malformed;
    int score = 0;       // as the replay ended it
    long frames = 0;     // frames flown again
    double gameSeconds = 0;
    std::string detail;  // for the log, never shown to a player
};

CheckResult checkRound(const platform::Recording& r, int claimedScore, const CheckLimits& limits);
// From the recording's text, as a board receives it.
CheckResult checkRoundText(const std::string& text, int claimedScore, const CheckLimits& limits);

}  // namespace app
