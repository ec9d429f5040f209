// Frame cost with the fish selection open while its roster scrolls, beside
// the frame cost of a round flown by the pilot, at 540×960: into an offscreen
// target (SDL's software renderer), and in a real window when there is a
// $DISPLAY (the renderer players get; the median frame's CPU and wall time).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/session.hpp"
#include "bench/bench_scenarios.hpp"
#include "foundation/names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_display.hpp"
#include "round/kontrola_ribe.hpp"
#include "pilot/pilot.hpp"
#include "scenes/pilot_geometry.hpp"

namespace {

using namespace platform;

constexpr double kFrame = 1.0 / 60.0;

// Echoing the log is off so that printing does not enter the timings.
app::SessionConfig quiet() {
    app::SessionConfig c;
    c.echoLog = false;
    return c;
}

using bench::Scenario;
using bench::round;
using bench::scrolling;

// Takes the function that makes the scenario, not a finished one: the library may call this
// several times to settle its iteration count, and each call needs frame counters that start at 0
// to match its new session.
void offscreen(benchmark::State& state, Scenario (*make)()) {
    Scenario next = make();
    app::GameSession session(quiet());
    Engine& e = session.engine();
    SdlOffscreenDisplay display(540, 960, session.log(), 1);
    // These frames also carry the scenario past its own start, since both scenarios send their
    // opening message at frame 2.
    for (int i = 0; i < 30; ++i) e.frame(kFrame, next(e));  // set up and warm the caches
    for (auto _ : state) {
        e.frame(kFrame, next(e));
        display.draw(e);
    }
    // Describes the last frame drawn, not an average over the run.
    state.counters["triangles"] = display.drawer().stats().triangles;
}

// For an even count this is the upper of the two middle values: the third of four.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Must run with a single iteration, as registered below: the scenario is made once, while each
// pass of the loop builds a new session that needs counters starting at 0.
void window(benchmark::State& state, Scenario (*make)()) {
    Scenario next = make();
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY");
        return;
    }
    std::vector<double> cpu, wall;
    int triangles = 0, batches = 0, drawn = 0, pictures = 0;
    for (auto _ : state) {
        app::GameSession session(quiet());
        Engine& e = session.engine();
        int frame = 0;
        WindowOptions wo;
        // With vsync and pacing off the frames run back to back, so the wall time holds the
        // frame's work and not a wait for the next refresh.
        wo.vsync = false;
        wo.paced = false;
        wo.beforeFrame = [&](InputFrame& in) {
            in = next(e);
            return frame < 630;
        };
        wo.afterPresent = [&](SdlDisplay& d, const FrameTiming& t) {
            // Skips the first 30 frames as warm-up. The window closes once 630 have been
            // presented, which leaves 600 samples for the medians.
            if (frame++ < 30) return;
            cpu.push_back(t.cpuSeconds * 1e3);
            wall.push_back(t.wallSeconds * 1e3);
            triangles = d.drawer().stats().triangles;
            batches = d.drawer().stats().batches;
            drawn = d.drawer().stats().drawn;
            pictures = d.drawer().stats().pictures;
        };
        if (runWindow(e, wo) != 0) state.SkipWithError("no window");
    }
    // The figures to read are these counters: the library's own time covers the session set-up and
    // all 630 frames as one iteration.
    state.counters["cpu_ms_median"] = median(cpu);
    state.counters["wall_ms_median"] = median(wall);
    state.counters["triangles"] = triangles;
    state.counters["batches"] = batches;
    state.counters["drawn"] = drawn;
    state.counters["pictures"] = pictures;
}

// Here the library chooses how many frames to time, one per iteration; the window runs below count
// their own frames instead.
BENCHMARK_CAPTURE(offscreen, round, &round)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(offscreen, fishSelectionScrolling, &scrolling)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(window, round, &round)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(window, fishSelectionScrolling, &scrolling)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
