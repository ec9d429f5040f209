// The game in a real window at 540x960 beside a bare SDL program, in the
// same run: start-up to the first present and its peak memory; the cost of a
// frame run back to back; and what each state costs at 60 frames a second as
// whole-process CPU per second (the process's own CPU clock, every thread,
// the GL driver's included), beside the bare program drawing one full-window
// texture and as many sprites as the state moves, at the same pace: the
// loading screen, the idle main menu, a round flown by the pilot, the fish
// selection scrolling, the window hidden and (under a window manager)
// minimised. The round's run also gives missed frames and the p99 frame
// interval. Runs under $DISPLAY, or starts its own Xvfb (and, for the
// minimised window, openbox) when there is none.
//
//   frame_bench [--seconds S] [--round-seconds S] [--repeats N]

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/session.hpp"
#include "bench/bench_scenarios.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/sdl/devices.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_display.hpp"
#include "tests/xvfb_server.hpp"

// Handed to posix_spawn below, so the children inherit the DISPLAY that main may have set.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace platform;

constexpr double kPeriod = 1.0 / 60.0;

// CLOCK_MONOTONIC has one origin for the whole system, so a time printed by a child can be
// compared with one taken here.
long long nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double clockSeconds(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Nearest rank: p scales the last index, and adding 0.5 before truncating rounds it. With 870
// values, p = 0.99 gives 860.81, so index 860; p = 1 gives 869.5, which the min holds at 869. The
// vector is taken by value because it gets sorted.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t i = static_cast<std::size_t>(std::min<double>(static_cast<double>(v.size() - 1), p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

double median(const std::vector<double>& v) { return percentile(v, 0.5); }

app::SessionConfig quietConfig() {
    app::SessionConfig c;
    c.echoLog = false;
    return c;
}

// Child mode: the game up to its first presented frame, as a player starts it
// (the loading screen first).
int firstFrame() {
    auto c = quietConfig();
    c.loadingScreen = true;
    app::GameSession session(c);
    WindowOptions wo;
    bool presented = false;
    wo.beforeFrame = [&](InputFrame&) { return !presented; };
    wo.afterPresent = [&](SdlDisplay&, const FrameTiming&) {
        if (!presented) std::printf("presented %lld\n", nowNs());
        std::fflush(stdout);
        presented = true;
    };
    return runWindow(session.engine(), wo);
}

// What one drawn thing looks like this frame: where it is and its colour.
struct Look {
    float x, y, angle, sx, sy, r, g, b, a;
    bool operator==(const Look&) const = default;
};

// Drawn things that look different from the frame before, counted on pairs
// of frames now and then so that the counting costs the game next to nothing.
class MovedCounter {
public:
    void frame(Engine& e, int n) {
        if (n % 30 == 0) {
            before_ = looks(e);
        } else if (n % 30 == 1 && !before_.empty()) {
            const auto now = looks(e);
            int moved = 0;
            for (const auto& [r, look] : now) {
                auto it = before_.find(r);
                moved += it == before_.end() || !(it->second == look);
            }
            counts_.push_back(moved);
        }
    }
    double average() const {
        if (counts_.empty()) return 0;
        double sum = 0;
        for (int c : counts_) sum += c;
        return sum / static_cast<double>(counts_.size());
    }

private:
    static std::map<const Renderer*, Look> looks(Engine& e) {
        std::map<const Renderer*, Look> all;
        const auto cameras = e.camerasByDepth();
        e.forEachObject([&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            // Where it is on screen: a camera that moves moves what it sees.
            Vec3 view{};
            for (Camera* cam : cameras)
                if (cam && cam->isActiveAndEnabled() && cam->sees(o)) {
                    view = cam->transform().position() * (1.0f / cam->orthographicSize);
                    break;
                }
            for (const auto& c : o.components()) {
                auto* r = dynamic_cast<Renderer*>(c.get());
                if (!r || !r->enabled() || r->material().color.a <= 0) continue;
                const Vec3 p = o.transform().position() - view, s = o.transform().localScale();
                const Color k = r->material().color;
                all[r] = {p.x, p.y, o.transform().rotation().angleZDegrees(), s.x, s.y, k.r, k.g, k.b, k.a};
            }
        });
        return all;
    }
    std::map<const Renderer*, Look> before_;
    std::vector<int> counts_;
};

// Child mode: one state of the game in a paced window; after `warmup`
// seconds it measures `seconds` and prints one line of figures.
int stateRun(const std::string& state, double seconds, double warmup) {
    std::string error;
    const DeviceBackend* dev = devices(error);
    if (!dev) return 1;
    Log deviceLog;
    deviceLog.setEcho(false);
    auto audio = dev->openAudio(deviceLog);  // the sound device a player's game opens
    auto c = quietConfig();
    c.audio = audio.get();
    c.loadingScreen = state == "loading";
    app::GameSession session(c);
    Engine& e = session.engine();
    bench::Scenario next = state == "round" ? bench::round() : state == "fish" ? bench::scrolling() : bench::idle();
    const bool hide = state == "hidden" || state == "minimised";

    MovedCounter moved;
    std::vector<double> intervals;
    int frames = 0, missed = 0, layersMade = 0;
    double fromLayer = 0, drawnItems = 0;
    double start = clockSeconds(CLOCK_MONOTONIC), measureFrom = -1, cpuFrom = 0, lastPresent = -1, hideAsked = -1;
    bool failed = false;
    auto beginMeasuring = [&](double now) {
        measureFrom = now;
        cpuFrom = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    };
    WindowOptions wo;
    wo.beforeFrame = [&](InputFrame& in) {
        const double now = clockSeconds(CLOCK_MONOTONIC);
        if (hide && hideAsked >= 0 && now - hideAsked > 5) {
            failed = true;  // the window never stopped showing (no window manager to minimise it?)
            return false;
        }
        if (measureFrom >= 0 && now - measureFrom >= seconds) return false;
        in = next(e);
        return true;
    };
    wo.afterPresent = [&](SdlDisplay& d, const FrameTiming&) {
        const double now = clockSeconds(CLOCK_MONOTONIC);
        if (hide) {
            if (hideAsked < 0 && now - start >= warmup) {
                hideAsked = now;
                if (state == "hidden") SDL_HideWindow(d.window());
                else SDL_MinimizeWindow(d.window());
            }
            return;
        }
        if (measureFrom < 0 && now - start >= warmup) beginMeasuring(now);
        if (measureFrom < 0) return;
        moved.frame(e, frames++);
        fromLayer += d.drawer().stats().fromLayer;
        drawnItems += d.drawer().stats().drawn;
        layersMade = d.drawer().stats().layersMade;
        if (lastPresent >= 0) {
            intervals.push_back((now - lastPresent) * 1e3);
            if (now - lastPresent > 1.5 * kPeriod) ++missed;
        }
        lastPresent = now;
    };
    wo.whileHidden = [&] {
        const double now = clockSeconds(CLOCK_MONOTONIC);
        if (measureFrom < 0) beginMeasuring(now);
        return now - measureFrom < seconds;
    };
    if (runWindow(e, wo) != 0 || failed || measureFrom < 0) {
        std::printf("game %s failed\n", state.c_str());
        return 1;
    }
    const double wall = clockSeconds(CLOCK_MONOTONIC) - measureFrom;
    const double cpu = clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuFrom;
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    std::printf("game cpu_per_s %.4f frames %d missed %d p99_ms %.3f rss_mib %.1f moved %.1f drawn %.1f from_layer %.1f layers_made %d\n",
                cpu / wall, frames, missed, percentile(intervals, 0.99), static_cast<double>(self.ru_maxrss) / 1024.0,
                moved.average(), drawnItems / std::max(1, frames), fromLayer / std::max(1, frames), layersMade);
    std::fflush(stdout);
    return 0;
}

struct ChildRun {
    std::string out;
    long long spawnedNs = 0;
    double maxRssMib = 0;
    bool ok = false;
};

// Runs `path args` to its end, its output collected, its errors dropped.
ChildRun runChild(const std::string& path, const std::vector<std::string>& args) {
    ChildRun run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    run.spawnedNs = nowNs();
    if (posix_spawn(&pid, path.c_str(), &fa, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) run.out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    rusage usage{};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.maxRssMib = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    return run;
}

// The number after `key` in a child's line, or -1.
double field(const std::string& out, const std::string& key) {
    const auto at = out.find(key + " ");
    return at == std::string::npos ? -1 : std::atof(out.c_str() + at + key.size() + 1);
}

struct Figures {
    std::vector<double> cpu, p99, missed, rss, moved;
    void add(const std::string& out) {
        cpu.push_back(field(out, "cpu_per_s"));
        p99.push_back(field(out, "p99_ms"));
        missed.push_back(field(out, "missed"));
        rss.push_back(field(out, "rss_mib"));
        moved.push_back(field(out, "moved"));
    }
};

// Start-up to the first present and peak memory at that moment, game and bare in turns.
void startUp(const std::string& self, const std::string& bare) {
    std::vector<double> gameStart, bareStart, gameRss, bareRss;
    for (int i = 0; i < 7; ++i) {
        for (bool game : {true, false}) {
            ChildRun r = game ? runChild(self, {"--first-frame"}) : runChild(bare, {});
            const auto at = r.out.find("presented ");
            if (!r.ok || at == std::string::npos) continue;
            const double ms = static_cast<double>(std::atoll(r.out.c_str() + at + 10) - r.spawnedNs) / 1e6;
            (game ? gameStart : bareStart).push_back(ms);
            (game ? gameRss : bareRss).push_back(r.maxRssMib);
        }
    }
    const double g = median(gameStart), b = median(bareStart), gr = median(gameRss), br = median(bareRss);
    std::printf("start to first present (ms, median of %zu): game %.1f  bare SDL %.1f  ratio %.2fx (goal <= 1.15x)\n",
                gameStart.size(), g, b, b > 0 ? g / b : 0);
    std::printf("peak RSS at the first present (MiB, median): game %.1f  bare SDL %.1f  ratio %.2fx (goal <= 1.25x)\n", gr, br,
                br > 0 ? gr / br : 0);
}

// The frame's own cost, frames back to back (no vsync, no pacing).
int frameCost() {
    constexpr int kFrames = 900;
    std::vector<double> cpu, wall;
    int shapes = 0, triangles = 0;
    app::GameSession session(quietConfig());
    Engine& e = session.engine();
    int frame = 0;
    WindowOptions wo;
    wo.vsync = false;
    wo.paced = false;
    // A real round, flown by the built-in pilot: obstacles slide, coins
    // come and go, trails and colour blends run; a new round follows a death.
    bench::Scenario next = bench::round();
    wo.beforeFrame = [&](InputFrame& in) {
        in = next(e);
        return frame < kFrames;
    };
    wo.afterPresent = [&](SdlDisplay& d, const FrameTiming& t) {
        if (frame++ < 30) return;  // warm-up: first rasterisations, caches
        cpu.push_back(t.cpuSeconds * 1e3);
        wall.push_back(t.wallSeconds * 1e3);
        triangles = d.drawer().stats().triangles;
        shapes = 0;
        e.forEachObject([&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            for (auto* r : o.getAll<ShapeRenderer>())
                if (r->enabled()) shapes += static_cast<int>(r->shapes.size());
        });
    };
    if (runWindow(e, wo) != 0) return 1;
    std::printf("frame CPU (ms, %zu frames, %d shapes, %d triangles, 540x960, no vsync): median %.3f  p99 %.3f  max %.3f\n",
                cpu.size(), shapes, triangles, percentile(cpu, 0.5), percentile(cpu, 0.99), percentile(cpu, 1.0));
    std::printf("frame wall (ms, includes the GL present): median %.3f  p99 %.3f\n", percentile(wall, 0.5), percentile(wall, 0.99));
    return 0;
}

struct StateGoal {
    const char* name;
    const char* what;
    double goal;     // ratio to the bare program, or share of a core for the hidden ones
    bool absolute;   // the goal is a share of a core, not a ratio
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--first-frame") return firstFrame();
    double seconds = 6, roundSeconds = 60;
    int repeats = 2;
    std::string onlyState;
    double warmup = 2;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--state") onlyState = argv[i + 1];
        else if (a == "--seconds") seconds = std::max(1.0, std::atof(argv[i + 1]));
        else if (a == "--round-seconds") roundSeconds = std::max(1.0, std::atof(argv[i + 1]));
        else if (a == "--repeats") repeats = std::clamp(std::atoi(argv[i + 1]), 1, 20);
        else if (a == "--warmup") warmup = std::max(0.0, std::atof(argv[i + 1]));
    }
    if (!onlyState.empty()) return stateRun(onlyState, seconds, warmup);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as it comes: the whole run takes minutes

    std::unique_ptr<testing_window::Xvfb> xvfb;
    if (!std::getenv("DISPLAY")) {
        xvfb = std::make_unique<testing_window::Xvfb>();
        if (xvfb->display().empty()) {
            std::fprintf(stderr, "no DISPLAY and no Xvfb\n");
            return 1;
        }
        setenv("DISPLAY", xvfb->display().c_str(), 1);
    }
    const std::string self = argv[0];
    const std::string bare = (fs::path(self).parent_path() / "bare_sdl_start").string();
    std::printf("cores: %u (shared: other work runs beside this)\n", std::thread::hardware_concurrency());

    startUp(self, bare);
    if (frameCost() != 0) return 1;

    // A window manager for the minimised window, on our own X server only.
    pid_t wm = -1;
    if (xvfb && fs::exists("/usr/bin/openbox")) {
        wm = testing_window::spawnProcess({"/usr/bin/openbox"}, xvfb->display());
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    const StateGoal states[] = {
        {"loading", "loading screen", 0, false},
        {"menu", "idle main menu", 1.0, false},
        {"round", "round, pilot", 1.3, false},
        {"fish", "fish selection scrolling", 0, false},
        {"hidden", "window hidden", 0.01, true},
        {"minimised", "window minimised", 0.01, true},
    };
    std::printf("at 60 frames a second, whole-process CPU per second (share of a core), medians of %d runs, game and bare in turns:\n",
                repeats);
    for (const StateGoal& s : states) {
        const bool hidden = s.absolute;
        if (std::string(s.name) == "minimised" && wm <= 0) {
            std::printf("  %-26s not measured: needs openbox on the benchmark's own X server\n", s.what);
            continue;
        }
        const double secs = std::string(s.name) == "round" ? roundSeconds : seconds;
        Figures game, floor;
        int failures = 0;
        for (int i = 0; i < repeats; ++i) {
            ChildRun g = runChild(self, {"--state", s.name, "--seconds", std::to_string(secs), "--warmup", std::to_string(warmup)});
            if (!g.ok) {
                ++failures;
                continue;
            }
            game.add(g.out);
            if (hidden) continue;
            const int sprites = static_cast<int>(std::lround(std::max(0.0, field(g.out, "moved"))));
            ChildRun b = runChild(bare, {"--seconds", std::to_string(secs), "--sprites", std::to_string(sprites), "--warmup",
                                         std::to_string(warmup)});
            if (b.ok) floor.add(b.out);
        }
        if (game.cpu.empty()) {
            std::printf("  %-26s failed (%d runs)\n", s.what, failures);
            continue;
        }
        const double gc = median(game.cpu);
        if (hidden) {
            std::printf("  %-26s game %5.2f %%  (goal <= %.0f %% of a core)\n", s.what, gc * 100, s.goal * 100);
            continue;
        }
        const double bc = median(floor.cpu), ratio = bc > 0 ? gc / bc : 0;
        std::printf("  %-26s game %5.1f %%  bare %5.1f %% (%2.0f sprites)  ratio %.2fx", s.what, gc * 100, bc * 100,
                    median(game.moved), ratio);
        if (s.goal > 0) std::printf(" (goal <= %.1fx)", s.goal);
        std::printf("  peak RSS %.0f / %.0f MiB\n", median(game.rss), median(floor.rss));
        if (std::string(s.name) == "round")
            std::printf("  %-26s %.0f s at 60 Hz: missed frames %.0f (bare %.0f), p99 frame interval %.2f ms (bare %.2f; goal <= %.2f)\n",
                        "", secs, median(game.missed), median(floor.missed), median(game.p99), median(floor.p99),
                        kPeriod * 1e3 + 2);
    }
    if (wm > 0) {
        kill(wm, SIGTERM);
        testing_window::finishProcess(wm, std::chrono::seconds(5));
    }
    return 0;  // Xvfb, if it was ours, stops with its owner
}
