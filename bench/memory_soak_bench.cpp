// Memory soak: 10,000 single-player rounds and 1,000 duels headless, each
// ending in a reload of "glavna", as a player restarting all evening would.
// The peak resident size at the end must stay within 1 MB of the peak after
// the first 100 rounds; the counters give both. ZORVEL_SOAK_ROUNDS scales it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/session.hpp"
#include "foundation/names.hpp"
#include "foundation/shared_flags.hpp"
#include "round/kontrola_ribe.hpp"
#include "scenes/scenes.hpp"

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

// A duel game: both fish start from a player's touch, the first player loses.
void duelGame(platform::Engine& e) {
    zorvel::flags::PocetniDijalog::duel = true;
    // As the duel touch does; a missing opponent ends only that step.
    e.guarded("duel start", [&] { e.send(e.find(zorvel::names::SveRibe), zorvel::msg::PokreniIgraca); });
    frames(e, 12);
    if (auto* fish = e.find(zorvel::names::SveRibe)->get<zorvel::KontrolaRibe>()) fish->Krajigre();
    frames(e, 10);
    e.loadScene(1);
    frames(e, 2);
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
        for (long r = 0; r < rounds; ++r) {
            singleRound(e);
            s.log().takeRecent();
            s.host().take();
            if (r == 99) after100 = peakRssKb();
        }
        for (long d = 0; d < duels; ++d) {
            duelGame(e);
            s.log().takeRecent();
            s.host().take();
        }
        zorvel::flags::PocetniDijalog::duel = false;
        const long atEnd = peakRssKb();
        state.counters["rounds"] = static_cast<double>(rounds);
        state.counters["duels"] = static_cast<double>(duels);
        state.counters["peakAfter100RoundsMB"] = static_cast<double>(after100) / 1024.0;
        state.counters["peakAtEndMB"] = static_cast<double>(atEnd) / 1024.0;
        state.counters["growthKB"] = static_cast<double>(atEnd - after100);
        if (atEnd - after100 > 1024) state.SkipWithError("peak memory grew by more than 1 MB after the first 100 rounds");
    }
}
BENCHMARK(BM_MemorySoak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
