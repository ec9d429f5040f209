// Frame cost of the game in a real window at 540×960, start-up time to the
// first presented frame beside a bare SDL program, and peak memory.
// Runs under $DISPLAY, or starts its own Xvfb when there is none.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/session.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/renderer.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_display.hpp"
#include "tests/xvfb_server.hpp"
#include "round/kontrola_ribe.hpp"
#include "round/pilot.hpp"
#include "scenes/pilot_geometry.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace platform;

long long nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t i = static_cast<std::size_t>(std::min<double>(static_cast<double>(v.size() - 1), p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

app::SessionConfig quietConfig() {
    app::SessionConfig c;
    c.echoLog = false;
    return c;
}

// Child mode: the game up to its first presented frame.
int firstFrame() {
    app::GameSession session(quietConfig());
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

// Spawns `path args`, returns ns from spawn to the child's "presented" line.
long long timeToPresent(const std::string& path, const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const long long t0 = nowNs();
    if (posix_spawn(&pid, path.c_str(), &fa, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    auto at = out.find("presented ");
    if (at == std::string::npos) return -1;
    return std::atoll(out.c_str() + at + 10) - t0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--first-frame") return firstFrame();

    std::unique_ptr<testing_window::Xvfb> xvfb;
    if (!std::getenv("DISPLAY")) {
        xvfb = std::make_unique<testing_window::Xvfb>();
        if (xvfb->display().empty()) {
            std::fprintf(stderr, "no DISPLAY and no Xvfb\n");
            return 1;
        }
        setenv("DISPLAY", xvfb->display().c_str(), 1);
    }

    // --- frames in the window ---------------------------------------------------
    constexpr int kFrames = 900;
    std::vector<double> cpu, wall;
    int shapes = 0, triangles = 0;
    {
        app::GameSession session(quietConfig());
        Engine& e = session.engine();
        int frame = 0;
        WindowOptions wo;
        wo.vsync = false;
        wo.paced = false;
        // A real round, flown by the built-in pilot: obstacles slide, coins
        // come and go, trails and colour blends run; a new round follows a death.
        zorvel::Pilot pilot{scenes::pilotGeometry()};
        int startAt = 2;
        wo.beforeFrame = [&](InputFrame& in) {
            if (frame == startAt)
                if (Obj fish = e.find("SveRibe")) e.send(fish, "PodesiPrviPut");
            if (frame > startAt && zorvel::KontrolaRibe::KrajIgre && startAt < frame - 90) {
                e.loadScene("glavna");
                startAt = frame + 2;
            } else if (frame > startAt && pilot.decide(e)) {
                in.pointerPressed = true;
                in.pointerPosition = Vec2{270, 480};
            }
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
    }
    rusage self{};
    getrusage(RUSAGE_SELF, &self);

    // --- start-up -------------------------------------------------------------
    const std::string here = fs::path(argv[0]).parent_path().string();
    const std::string bare = (fs::path(here) / "bare_sdl_start").string();
    std::vector<double> gameStart, bareStart;
    for (int i = 0; i < 5; ++i) {
        long long g = timeToPresent(argv[0], {"--first-frame"});
        long long b = timeToPresent(bare, {});
        if (g > 0) gameStart.push_back(static_cast<double>(g) / 1e6);
        if (b > 0) bareStart.push_back(static_cast<double>(b) / 1e6);
    }
    rusage kids{};
    getrusage(RUSAGE_CHILDREN, &kids);

    std::printf("frame CPU (ms, %zu frames, %d shapes, %d triangles, 540x960, no vsync): median %.3f  p99 %.3f  max %.3f\n",
                cpu.size(), shapes, triangles, percentile(cpu, 0.5), percentile(cpu, 0.99), percentile(cpu, 1.0));
    std::printf("frame wall (ms, includes the GL present): median %.3f  p99 %.3f\n", percentile(wall, 0.5), percentile(wall, 0.99));
    std::printf("start to first present (ms, median of %zu): game %.1f  bare SDL %.1f\n", gameStart.size(),
                percentile(gameStart, 0.5), percentile(bareStart, 0.5));
    std::printf("peak RSS (MiB): this process after the frames %.1f, largest child %.1f\n", static_cast<double>(self.ru_maxrss) / 1024.0,
                static_cast<double>(kids.ru_maxrss) / 1024.0);
    return 0;  // Xvfb, if it was ours, stops with its owner
}
