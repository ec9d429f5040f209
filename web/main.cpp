// zorvel in a browser tab. The page (index.html) has mounted the saved state
// at /save and read it in from IndexedDB before main runs, and holds the
// tab's claim on it: a second tab waits, told that another one plays.
//
// main sets the game up and returns; the browser then calls one frame per
// animation frame. Each commit of the settings store that wrote something is
// copied on to IndexedDB at once. With ?script=... the page hands in the
// script runner's commands (the test hook); their output goes to the console.
// With &pilot=1 the built-in pilot flies the rounds (the benchmark's).

#include <emscripten.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/autopilot.hpp"
#include "app/runner.hpp"
#include "app/session.hpp"
#include "foundation/shared_flags.hpp"
#include "platform/sdl/devices.hpp"
#include "platform/web/web_loop.hpp"
#include "platform/web/web_services.hpp"

namespace {

constexpr const char* kSaveDir = "/save";

EM_JS(void, web_sync_store, (), {
    if (Module.zorvelSyncStore) Module.zorvelSyncStore();
});
// For the benchmark: when the first frame was drawn, and each frame's cost.
EM_JS(void, web_frame_done, (double ms, int first), {
    if (first) Module.zorvelFirstFrameMs = performance.now();
    var a = Module.zorvelFrameMs;
    if (a) { if (a.length >= 4000) a.shift(); a.push(ms); }
});
EM_JS(void, web_game_ended, (int code), {
    if (Module.zorvelEnded) Module.zorvelEnded(code);
});

struct WebGame {
    platform::Log deviceLog;
    std::unique_ptr<platform::AudioDevice> audio;
    platform::WebBrowser browser;
    platform::WebShareSheet shareSheet;
    std::unique_ptr<app::GameSession> session;
    std::ifstream script;
    std::unique_ptr<app::ScriptRunner> runner;
    std::unique_ptr<platform::WebLoop> loop;
    std::unique_ptr<app::Autopilot> autopilot;
    std::uint64_t syncedCommits = 0;

    app::GameSession& current() { return runner ? runner->session() : *session; }

    void syncIfWritten() {
        const std::uint64_t n = current().store().writtenCommits();
        if (n == syncedCommits) return;
        syncedCommits = n;
        web_sync_store();
    }

    platform::WindowOptions windowOptions() {
        platform::WindowOptions wo;
        wo.beforeFrame = [this](platform::InputFrame& input) {
            // Space flaps too, for a player at a keyboard, as in the window.
            for (auto& k : input.keysDown)
                if (k == "Space" && !zorvel::flags::PocetniDijalog::duel) input.pointerPressed = input.pointerReleased = true;
            if (runner && !runner->nextFrame(input)) return false;
            autopilot->steer(current().engine(), input);
            return true;
        };
        if (runner) {
            wo.afterPresent = [this](platform::SdlDisplay&, const platform::FrameTiming&) { runner->afterFrame(); };
        }
        return wo;
    }

    void end() {
        emscripten_cancel_main_loop();
        int code = 0;
        if (runner) {
            if (!runner->error().empty()) std::cerr << "zorvel: " << runner->error() << '\n';
            code = runner->exitCode();
        }
        syncIfWritten();
        std::cout << "zorvel: ended with " << code << std::endl;
        web_game_ended(code);
    }
};

WebGame* game = nullptr;

// The log is the console's: kept in the save it would grow with every
// launch and be copied to IndexedDB again at each commit. Each launch starts
// it afresh. (The save's file system keeps no links, or the log would point
// into memory.)
void startLogAfresh() {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(kSaveDir) / "zorvel.log", ec);
}

void frame() {
    // A hidden tab runs no frames (browsers slow their animation frames down, not always to none).
    if (game->loop->paused()) return;
    static bool first = true;
    const double t0 = emscripten_get_now();
    const bool going = game->loop->step();
    web_frame_done(emscripten_get_now() - t0, first ? 1 : 0);
    first = false;
    game->syncIfWritten();
    if (going) return;
    // A script's `relaunch`: a fresh session on the same save, in the same canvas.
    if (game->runner && game->runner->relaunched()) {
        game->loop.reset();
        game->syncedCommits = game->current().store().writtenCommits();
        game->loop = std::make_unique<platform::WebLoop>(game->current().engine(), game->windowOptions());
        return;
    }
    game->end();
}

}  // namespace

// The page tells of its tab being hidden and shown.
extern "C" EMSCRIPTEN_KEEPALIVE void zorvel_set_hidden(int hidden) {
    if (!game || !game->loop) return;
    game->loop->setHidden(hidden != 0);
    game->syncIfWritten();
}

int main(int argc, char** argv) {
    game = new WebGame;
    std::string scriptPath;
    bool pilot = false;
    std::uint32_t seed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--script") scriptPath = argv[i + 1];
        if (flag == "--seed") seed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        if (flag == "--autopilot") pilot = std::string_view(argv[i + 1]) == "1";
    }

    game->autopilot = std::make_unique<app::Autopilot>(pilot);
    startLogAfresh();
    app::SessionConfig config;
    config.dataDir = kSaveDir;
    config.cacheDir = "/tmp/zorvel-cache";
    config.seed = seed;
    config.loadingScreen = true;
    config.host.kind = app::HostKind::Desktop;
    platform::tabSize(config.screenWidth, config.screenHeight);

    std::string why;
    const platform::DeviceBackend* dev = platform::devices(why);
    game->deviceLog.setEcho(false);
    game->audio = dev->openAudio(game->deviceLog);
    config.audio = game->audio.get();
    config.browser = &game->browser;
    config.shareSheet = &game->shareSheet;

    if (!scriptPath.empty()) {
        game->script.open(scriptPath);
        game->runner = std::make_unique<app::ScriptRunner>(config, game->script, std::cout, true);
        game->runner->setInWindow(true);
    } else {
        game->session = std::make_unique<app::GameSession>(config);
    }
    for (auto& line : game->deviceLog.takeRecent()) game->current().log().info(line);
    game->syncedCommits = game->current().store().writtenCommits();
    game->syncIfWritten();
    try {
        game->loop = std::make_unique<platform::WebLoop>(game->current().engine(), game->windowOptions());
    } catch (const std::exception& e) {
        std::cerr << "zorvel: the canvas could not be drawn on: " << e.what() << '\n';
        web_game_ended(1);
        return 1;
    }
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
