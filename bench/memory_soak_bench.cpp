// Memory soak: 10,000 single-player rounds and 1,000 duels headless, each
// ending in a reload of "glavna", as a player restarting all evening would.
// A duel is played as a player plays it: the menu's duel button, the duel
// dialog (every other duel switching the opponent), a game, the continue
// touch, a second game, the back key. The peak resident size at the end must
// stay within 1 MB of the peak after the first 100 rounds, and the log must
// carry no error line; the counters give both. ZORVEL_SOAK_ROUNDS scales it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <string>

#include "app/click_target.hpp"
#include "app/session.hpp"
#include "foundation/names.hpp"
#include "round/kontrola_ribe.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

long peakRssKb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
    std::fclose(f);
    return kb;
}

void frames(platform::Engine& e, int n, const platform::InputFrame& first = {}) {
    for (int i = 0; i < n; ++i) e.frame(kFrame, i == 0 ? first : platform::InputFrame{});
}

// A short round: start, a few taps, the end, the game-over wait, a reload.
void singleRound(platform::Engine& e) {
    e.guarded("round start", [&] { e.send(e.find(zorvel::names::SveRibe), zorvel::msg::PodesiPrviPut); });
    platform::InputFrame tap;
    tap.pointerPressed = tap.pointerReleased = true;
    tap.pointerPosition = platform::Vec2{270, 480};
    for (int t = 0; t < 3; ++t) frames(e, 6, tap);
    if (auto* fish = e.find(zorvel::names::SveRibe)->get<zorvel::KontrolaRibe>()) fish->Krajigre();
    frames(e, 10);
    e.loadScene(1);
    frames(e, 2);
}

void waitSeconds(platform::Engine& e, double seconds) {
    const double until = e.time().time() + seconds;
    while (e.time().time() < until - 1e-9) e.frame(kFrame);
}

bool shown(platform::Engine& e, std::string_view name) { return static_cast<bool>(e.find(name)); }

// As the script runner's `click`: a press and a release on the object's collider.
bool click(platform::Engine& e, const std::string& name) {
    const app::ClickTarget t = app::clickTarget(e, name);
    if (!t.window) return false;
    platform::InputFrame press;
    press.pointerPressed = true;
    press.pointerPosition = *t.window;
    e.frame(kFrame, press);
    platform::InputFrame release;
    release.pointerReleased = true;
    release.pointerPosition = *t.window;
    e.frame(kFrame, release);
    return true;
}

// A finger on the first player's area (the lower half, or the whole screen
// against the computer), down one frame and up the next.
void touchFirstPlayer(platform::Engine& e) {
    for (auto phase : {platform::TouchPhase::Began, platform::TouchPhase::Ended}) {
        platform::InputFrame f;
        f.touches.push_back({1, phase, platform::Vec2{270, 800}});
        e.frame(kFrame, f);
    }
}

// One game from the open duel dialog: the first player's touch starts both
// fish, the first player loses, the dialog opens again with the result.
bool duelGame(platform::Engine& e, std::string& why) {
    touchFirstPlayer(e);
    if (shown(e, "DuelDijalog")) return why = "the first player's touch did not start the game", false;
    frames(e, 12);
    if (auto* fish = e.find(zorvel::names::SveRibe)->get<zorvel::KontrolaRibe>()) fish->Krajigre();
    for (int i = 0; i < 120 && !shown(e, "DuelDijalog"); ++i) frames(e, 1);
    if (!shown(e, "DuelDijalog")) return why = "the duel dialog did not open after a game", false;
    return true;
}

// A duel as a player meets it, from the main menu back to it.
bool duel(platform::Engine& e, bool switchOpponent, std::string& why) {
    if (!click(e, "DuelDugme")) return why = "no duel button on the menu", false;
    waitSeconds(e, 0.4);
    if (!shown(e, "DuelDijalog")) return why = "the duel button did not open the duel dialog", false;
    if (switchOpponent) {
        waitSeconds(e, 1.05);  // the dialog's first second takes no clicks
        if (!click(e, "ProtivnikDugme")) return why = "no opponent chooser before the first game", false;
        waitSeconds(e, 0.4);
        frames(e, 2);
        if (!shown(e, "DuelDijalog")) return why = "the duel dialog did not come back with the other opponent", false;
    }
    if (!duelGame(e, why)) return false;
    waitSeconds(e, 1.05);
    // The continue touch reloads the scene; the menu sets the next game up.
    if (!click(e, "BlokadazaDuel")) return why = "no continue panel in the duel dialog", false;
    frames(e, 2);
    if (!shown(e, "DuelDijalog")) return why = "the next game did not open the duel dialog", false;
    if (!duelGame(e, why)) return false;
    platform::InputFrame back;
    back.keysDown.push_back("Escape");
    e.frame(kFrame, back);
    frames(e, 2);
    if (!shown(e, "DuelDugme")) return why = "the back key did not leave the duel for the menu", false;
    return true;
}

long errorLines(app::GameSession& s) {
    long n = 0;
    for (const std::string& line : s.log().takeRecent()) n += line.rfind("ERROR", 0) == 0;
    return n;
}

void BM_MemorySoak(benchmark::State& state) {
    const char* scale = std::getenv("ZORVEL_SOAK_ROUNDS");
    const long rounds = scale ? std::max(200L, std::atol(scale)) : 10000;
    const long duels = rounds / 10;
    for (auto _ : state) {
        app::SessionConfig c;
        c.seed = 3;
        c.echoLog = false;
        app::GameSession s(c);
        auto& e = s.engine();
        frames(e, 2);
        long after100 = 0;
        long errors = 0;
        for (long r = 0; r < rounds; ++r) {
            singleRound(e);
            errors += errorLines(s);
            s.host().take();
            if (r == 99) after100 = peakRssKb();
        }
        std::string why;
        for (long d = 0; d < duels && why.empty(); ++d) {
            duel(e, d % 2 == 1, why);
            errors += errorLines(s);
            s.host().take();
            if (!why.empty()) why = "duel " + std::to_string(d + 1) + ": " + why;
        }
        const long atEnd = peakRssKb();
        state.counters["rounds"] = static_cast<double>(rounds);
        state.counters["duels"] = static_cast<double>(duels);
        state.counters["peakAfter100RoundsMB"] = static_cast<double>(after100) / 1024.0;
        state.counters["peakAtEndMB"] = static_cast<double>(atEnd) / 1024.0;
        state.counters["growthKB"] = static_cast<double>(atEnd - after100);
        state.counters["errorLines"] = static_cast<double>(errors);
        if (!why.empty())
            state.SkipWithError(why.c_str());
        else if (errors > 0)
            state.SkipWithError("the log carried error lines");
        else if (atEnd - after100 > 1024)
            state.SkipWithError("peak memory grew by more than 1 MB after the first 100 rounds");
    }
}
BENCHMARK(BM_MemorySoak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
