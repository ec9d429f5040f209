// Rounds simulated per CPU second, beside the same rounds played through the
// script runner, and both as a speed-up over real time (game seconds played
// per CPU second).
//
// The simulated side is `zorvel simulate`'s own round (app::playRound) on one
// core. For the runner side each round's pilot taps are first written out as
// a script (press on the frames the pilot tapped, frames in between); the
// runner then plays that script headless at 60 frames a second, as
// `zorvel --headless --script FILE` does, except that its session builds the
// round's scene before the first frame, as the simulator's does, so that the
// round is the same one. Every runner round must end with
// the simulated round's score, coins and length, or the figures are refused.
//
//   simulate_bench [ROUNDS] [SEED]     (24 rounds of seed 1 by default)

#include <time.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.hpp"
#include "app/session.hpp"
#include "app/simulate.hpp"
#include "foundation/names.hpp"
#include "round/kontrola_ribe.hpp"
#include "pilot/pilot.hpp"
#include "scenes/pilot_geometry.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kMaxSeconds = 900;

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Outcome {
    int score = 0, coins = 0;
    long frames = 0;  // from the first flap to the end
    bool ended = false;
};

// The pilot's round as app::playRound sets it up, with the frames it tapped
// on written down as a script for the runner.
Outcome writeScript(std::uint32_t seed, std::string& script) {
    app::SessionConfig c;
    c.seed = seed;
    c.echoLog = false;
    app::GameSession session(c);
    platform::Engine& e = session.engine();
    Outcome o;
    platform::Obj fish = app::mainSceneFish(e);
    auto* control = fish ? fish->get<zorvel::KontrolaRibe>() : nullptr;
    if (!control) return o;
    e.send(fish, zorvel::msg::PodesiPrviPut);

    std::ostringstream s;
    s << "frames 2\nsend " << zorvel::names::SveRibe << ' ' << zorvel::msg::PodesiPrviPut.name << '\n';
    const int x = c.screenWidth / 2, y = c.screenHeight / 2;
    zorvel::Pilot pilot(scenes::pilotGeometry());
    long quiet = 0;
    const double start = e.time().time();
    while (!zorvel::KontrolaRibe::KrajIgre && e.time().time() - start < kMaxSeconds) {
        platform::InputFrame in;
        if (pilot.decide(e)) {
            in.pointerPressed = true;
            in.pointerPosition = platform::Vec2{static_cast<float>(x), static_cast<float>(y)};
            if (quiet > 0) s << "frames " << quiet << '\n';
            s << "press " << x << ' ' << y << "\nframes 1\n";
            quiet = 0;
        } else {
            ++quiet;
        }
        e.frame(kFrame, in);
        ++o.frames;
    }
    if (quiet > 0) s << "frames " << quiet << '\n';
    s << "quit\n";
    script = s.str();
    o.score = control->progress;
    o.coins = control->score;
    o.ended = zorvel::KontrolaRibe::KrajIgre;
    return o;
}

Outcome runScript(std::uint32_t seed, const std::string& script, int& exitCode) {
    app::SessionConfig c;
    c.seed = seed;
    c.echoLog = false;
    std::istringstream in(script);
    std::ostringstream out;
    app::ScriptRunner runner(c, in, out, true);
    // As app::playRound: "glavna" built before the first frame, not at the
    // end of a frame on the first scene, so the round is the same one.
    runner.session().engine().applyPendingLoad();
    exitCode = runner.runHeadless(60);
    Outcome o;
    o.ended = zorvel::KontrolaRibe::KrajIgre;
    platform::Engine& e = runner.session().engine();
    if (platform::Obj fish = e.find(zorvel::names::SveRibe))
        if (auto* control = fish->get<zorvel::KontrolaRibe>()) {
            o.score = control->progress;
            o.coins = control->score;
        }
    return o;
}

bool parseCount(const char* text, long min, long max, long& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end && out >= min && out <= max;
}

}  // namespace

int main(int argc, char** argv) {
    long rounds = 24, seed = 1;
    if ((argc > 1 && !parseCount(argv[1], 1, 100000, rounds)) || (argc > 2 && !parseCount(argv[2], 0, 4294967295L, seed))) {
        std::fprintf(stderr, "usage: simulate_bench [ROUNDS] [SEED]\n");
        return 2;
    }
    const auto runSeed = static_cast<std::uint32_t>(seed);

    // One round of each kind first, untimed, so neither side pays for a cold start.
    {
        std::string warm;
        writeScript(app::gameSeed(runSeed, 0), warm);
        int code = 0;
        runScript(app::gameSeed(runSeed, 0), warm, code);
    }

    // The simulator's rounds, one after another on this core.
    std::vector<app::RoundResult> simulated;
    double gameSeconds = 0;
    const double s0 = cpuSeconds();
    for (int i = 0; i < rounds; ++i) {
        simulated.push_back(app::playRound(app::gameSeed(runSeed, i), i, kMaxSeconds));
        gameSeconds += simulated.back().seconds;
    }
    const double simulateCpu = cpuSeconds() - s0;

    // The same rounds as scripts; writing them is not timed.
    std::vector<std::string> scripts(static_cast<std::size_t>(rounds));
    std::vector<Outcome> expected;
    for (int i = 0; i < rounds; ++i) expected.push_back(writeScript(app::gameSeed(runSeed, i), scripts[static_cast<std::size_t>(i)]));

    std::vector<Outcome> played;
    std::vector<int> codes(static_cast<std::size_t>(rounds));
    const double r0 = cpuSeconds();
    for (int i = 0; i < rounds; ++i)
        played.push_back(runScript(app::gameSeed(runSeed, i), scripts[static_cast<std::size_t>(i)], codes[static_cast<std::size_t>(i)]));
    const double runnerCpu = cpuSeconds() - r0;

    int mismatched = 0;
    for (std::size_t i = 0; i < played.size(); ++i) {
        const app::RoundResult& r = simulated[i];
        const Outcome& w = expected[i];
        const Outcome& p = played[i];
        const bool same = codes[i] == 0 && w.ended && p.ended && r.score == w.score && r.coins == w.coins &&
                          p.score == w.score && p.coins == w.coins && std::abs(r.seconds - static_cast<double>(w.frames) * kFrame) < 1e-6;
        if (!same) {
            ++mismatched;
            std::printf("round %zu (seed %u): simulated score %d coins %d %.2f s; script of %ld frames scored %d coins %d "
                        "(%s); runner scored %d coins %d (%s, exit %d)\n",
                        i, r.seed, r.score, r.coins, r.seconds, w.frames, w.score, w.coins, w.ended ? "ended" : "not ended",
                        p.score, p.coins, p.ended ? "ended" : "not ended", codes[i]);
        }
    }
    if (mismatched > 0) {
        std::printf("%d of %ld rounds came out differently through the runner: no figures\n", mismatched, rounds);
        return 1;
    }

    std::printf("%ld rounds of seed %ld, %.0f s of game time in all (%.1f s a round)\n", rounds, seed, gameSeconds,
                gameSeconds / static_cast<double>(rounds));
    std::printf("simulated:          %7.1f rounds per CPU second, %6.0fx real time (%.2f CPU s)\n",
                static_cast<double>(rounds) / simulateCpu, gameSeconds / simulateCpu, simulateCpu);
    std::printf("through the runner: %7.1f rounds per CPU second, %6.0fx real time (%.2f CPU s)\n",
                static_cast<double>(rounds) / runnerCpu, gameSeconds / runnerCpu, runnerCpu);
    std::printf("simulated / runner CPU time: %.2f (the simulator's pilot decides every frame, the runner reads the taps);"
                " every runner round matched its simulated one\n",
                simulateCpu / runnerCpu);
    return 0;
}
