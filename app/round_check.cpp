/*
 * Decides whether a recorded round really ends with the claimed score. refusedBeforeFlight first
 * turns away recordings that can be judged from their data alone, which spares building a session.
 * checkRound then restores the round's start in a headless session, plays each frame and compares
 * its digest, and reads the score from the scene at the end. The start, duel and end flags are
 * statics, not members of the session being checked.
 */
#include "app/round_check.hpp"

#include <algorithm>
#include <sstream>
#include <vector>

#include "app/asset_digest.hpp"
#include "app/replay.hpp"
#include "app/round_recorder.hpp"
#include "app/session.hpp"
#include "app/version.hpp"
#include "foundation/names.hpp"
#include "foundation/shared_flags.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/digest.hpp"
#include "round/kontrola_ribe.hpp"

namespace app {

namespace {

// Indexed by the value of Verdict, so both lists must keep the same order: 0 is Accepted and
// "accepted".
constexpr const char* kWords[] = {"accepted", "malformed", "version", "diverged", "score", "noround", "timing", "toolong"};

CheckResult refuse(Verdict v, std::string detail) {
    CheckResult c;
    c.verdict = v;
    c.detail = std::move(detail);
    return c;
}

// The middle frame step: a window's steps vary around 1/fps; slow motion
// (every step longer) moves the middle itself.
double medianStep(const platform::Recording& r) {
    // Frames with no entry in steps ran at exactly 1/fps. They are counted here rather than added
    // to the list to be sorted.
    const long nominal = r.frames - static_cast<long>(r.steps.size());
    std::vector<double> odd;
    for (auto& [frame, dt] : r.steps) odd.push_back(dt);
    std::sort(odd.begin(), odd.end());
    const long middle = r.frames / 2;
    // The nominal steps sit between the shorter and the longer odd ones.
    const long shorter = std::lower_bound(odd.begin(), odd.end(), 1.0 / r.fps) - odd.begin();
    // Take five frames at 60 fps with odd steps 0.010, 0.030 and 0.040: nominal is 2, middle 2 and
    // shorter 1. As 2 is not below 1 but is below 1 + 2, the median is 1/60.
    if (middle < shorter) return odd[static_cast<std::size_t>(middle)];
    if (middle < shorter + nominal) return 1.0 / r.fps;
    // Past the nominal block, their count is taken off the index. With odd steps 0.030, 0.030 and
    // 0.040 in five frames, middle 2 less nominal 2 gives the first, 0.030.
    return odd[static_cast<std::size_t>(middle - nominal)];
}

// An empty result means the recording may be flown. The order matters: medianStep needs at least
// one frame, so the frame count is tested before it is called.
std::optional<CheckResult> refusedBeforeFlight(const platform::Recording& r, const CheckLimits& limits) {
    if (!r.beginsAtLoad()) return refuse(Verdict::NoRound, "the recording does not begin at a scene load");
    if (r.version != gameVersion() || r.assets != assetDigest())
        return refuse(Verdict::Version, "flown by version " + r.version + " with assets " + r.assets);
    if (r.fps != limits.fps) return refuse(Verdict::Timing, "recorded at " + std::to_string(r.fps) + " frames a second");
    if (r.width < limits.kMinScreen || r.height < limits.kMinScreen || r.width > limits.kMaxScreen ||
        r.height > limits.kMaxScreen)
        return refuse(Verdict::Timing, "a screen of " + std::to_string(r.width) + "x" + std::to_string(r.height));
    if (r.frames < 1) return refuse(Verdict::NoRound, "no frames");
    // The flight reads one digest per frame by index, so the counts must agree.
    if (r.digests.size() != static_cast<std::size_t>(r.frames))
        return refuse(Verdict::Malformed, "a digest is missing for some frames");
    for (auto& [frame, dt] : r.steps)
        if (dt <= 0 || dt > limits.kMaxStep) return refuse(Verdict::Timing, "a frame step of " + std::to_string(dt) + " s");
    const double median = medianStep(r), nominal = 1.0 / limits.fps;
    // At 60 fps the middle step must lie between 6.67 and 25 ms. A few slow frames up to kMaxStep
    // still pass, as they hardly move the median.
    if (median < nominal / 2.5 || median > nominal * 1.5)
        return refuse(Verdict::Timing, "frame steps around " + std::to_string(median) + " s");
    const double seconds = r.gameSeconds();
    if (seconds > limits.maxGameSeconds) return refuse(Verdict::TooLong, std::to_string(seconds) + " s of game time");
    // Allows one second of slack: with 90 s of real time, 91 s of game time passes and 91.5 s does
    // not. Skipped when the real time is not known.
    if (limits.realSeconds && seconds > *limits.realSeconds + 1)
        return refuse(Verdict::Timing, std::to_string(seconds) + " s of game time in " + std::to_string(*limits.realSeconds) +
                                           " s of real time");
    // A round begins with the menu: nothing under way yet.
    for (const char* name : {"PocetniDijalog.obicnaIgra", "PocetniDijalog.duel", "DuelDijalog.nastaviduel"}) {
        auto it = r.flags.find(name);
        // A flag the recording does not mention counts as not set.
        if (it != r.flags.end() && it->second != "false")
            return refuse(Verdict::NoRound, std::string(name) + " was set at the load");
    }
    return std::nullopt;
}

}  // namespace

const char* verdictWord(Verdict v) { return kWords[static_cast<int>(v)]; }

// Reverses verdictWord by exact match; an unknown word gives an empty result, not a default
// verdict.
std::optional<Verdict> verdictFromWord(std::string_view word) {
    for (int i = 0; i < static_cast<int>(std::size(kWords)); ++i)
        if (word == kWords[i]) return static_cast<Verdict>(i);
    return std::nullopt;
}

CheckResult checkRound(const platform::Recording& r, int claimedScore, const CheckLimits& limits) {
    if (auto refused = refusedBeforeFlight(r, limits)) return *refused;

    SessionConfig c;
    c.seed = r.seed;
    c.screenWidth = r.width;
    c.screenHeight = r.height;
    c.loadingScreen = true;
    c.echoLog = false;
    GameSession session(c);
    platform::Engine& e = session.engine();
    e.setRoundObserver(nullptr);
    // One frame of the first scene, so the objects that outlive loads are up as in a game.
    e.frame(1.0 / limits.fps);
    e.setSceneLoadHook([&r](platform::Engine& engine, int) { restoreRoundStart(r, engine); });
    e.loadScene(zorvel::scene::glavna);
    // Carries out the load at once, while the hook is still set, so the recorded start is restored
    // during this load.
    e.applyPendingLoad();
    // Removed before the flight, or a later scene load would put the starting state back in the
    // middle of it.
    e.setSceneLoadHook(nullptr);
    if (r.scene != e.sceneBuildIndex()) return refuse(Verdict::NoRound, "the recording does not begin at the main scene");

    CheckResult out;
    bool started = false;
    for (long f = 1; f <= r.frames; ++f) {
        e.frame(r.stepOf(f), r.inputOf(f));
        out.frames = f;
        out.gameSeconds += r.stepOf(f);
        // Compared after every frame, so the flight ends at the first difference and out.frames
        // names that frame.
        if (static_cast<std::uint32_t>(platform::physicsDigest(e)) != r.digests[static_cast<std::size_t>(f - 1)]) {
            out.verdict = Verdict::Diverged;
            out.detail = "diverged at frame " + std::to_string(f);
            return out;
        }
        if (zorvel::flags::PocetniDijalog::duel) {
            out.verdict = Verdict::NoRound;
            out.detail = "a duel, not a round";
            return out;
        }
        // Stays true once set, even if the game clears the flag later in the round.
        started = started || zorvel::flags::PocetniDijalog::obicnaIgra;
        // Leaving the scene or quitting ends the flight early; the tests below then decide whether
        // a round had ended.
        if (e.quitRequested() || e.sceneBuildIndex() != r.scene) break;
    }
    platform::Obj fish = e.find(zorvel::names::SveRibe);
    auto* control = fish ? fish->get<zorvel::KontrolaRibe>() : nullptr;
    // Needs all three: a round started, the object that holds the score, and the game's end flag.
    // Without them there is no final score to compare.
    if (!started || !control || !zorvel::KontrolaRibe::KrajIgre) {
        out.verdict = Verdict::NoRound;
        out.detail = started ? "the round did not end" : "no round was started";
        return out;
    }
    out.score = control->progress;
    // out.score is what the replay reached, never the claim, so a refused result still carries the
    // real figure.
    out.verdict = out.score == claimedScore ? Verdict::Accepted : Verdict::Score;
    if (out.verdict == Verdict::Score) out.detail = "the round ended with " + std::to_string(out.score);
    return out;
}

CheckResult checkRoundText(const std::string& text, int claimedScore, const CheckLimits& limits) {
    std::istringstream in(text);
    std::string error;
    auto r = platform::Recording::read(in, error);
    // Text that cannot be read is refused with the reader's own error, before any session is made.
    if (!r) return refuse(Verdict::Malformed, error);
    return checkRound(*r, claimedScore, limits);
}

}  // namespace app
