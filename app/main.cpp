// zorvel: the game in a window, or headless for scripts and tests.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/autopilot.hpp"
#include "app/demo.hpp"
#include "app/help_text.hpp"
#include "app/install_layout.hpp"
#include "app/key_map.hpp"
#include "app/version.hpp"
#include "app/options.hpp"
#include "app/monkey.hpp"
#include "app/replay.hpp"
#include "app/runner.hpp"
#include "app/simulate.hpp"
#include "app/stop_signal.hpp"
#include "menus/fokus_menija.hpp"
#include "platform/core/paths.hpp"
#include "platform/core/resources.hpp"
#include "platform/engine/digest.hpp"
#include "platform/store/folder_lock.hpp"
#include "platform/sdl/devices.hpp"
#include "scenes/art/app_icon.hpp"

namespace {

// The sound device opens before the session and its log; its lines (such as
// "no audio device: playing silently") are passed on once the log exists.
platform::Log deviceLog;

void forwardDeviceLog(platform::Log& to) {
    for (auto& line : deviceLog.takeRecent()) to.info(line);
}

std::uint32_t seedFor(const app::Options& o) {
    if (o.seedGiven) return o.seed;
    // Scripts and headless runs repeat exactly; a player gets a new game each launch.
    if (o.headless || !o.script.empty()) return 1;
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// --record-round: the last round flown, from the load of the main scene before its Start.
bool saveRound(app::GameSession& session, const app::Options& o) {
    if (o.recordRound.empty()) return true;
    std::ofstream f(o.recordRound);
    if (f) session.rounds().current().write(f);
    if (f && f.flush()) return true;
    std::cerr << "zorvel: cannot write the round recording " << o.recordRound << '\n';
    return false;
}

bool saveRecording(const app::FrameRecorder& recorder, const std::string& path) {
    std::string error;
    if (recorder.save(path, error)) return true;
    std::cerr << "zorvel: " << error << '\n';
    return false;
}

// --replay: plays a recording headless, or in a window at its recorded steps,
// and says whether every frame came out as it was recorded.
int replay(const app::Options& o, const platform::DeviceBackend* dev) {
    std::string error;
    auto rec = app::loadRecording(o.replay, error);
    if (!rec) {
        std::cerr << "zorvel: " << error << '\n';
        return 2;
    }
    app::ReplayOutcome outcome;
    if (!dev) {
        outcome = app::replayHeadless(*rec);
    } else {
        app::GameSession session(app::replayConfig(*rec));
        forwardDeviceLog(session.log());
        app::startAsRecorded(*rec, session);
        app::ReplayCheck check(*rec);
        session.engine().setFrameObserver(&check);
        long next = 1;
        platform::WindowOptions wo;
        wo.width = rec->width;
        wo.height = rec->height;
        wo.beforeFrame = [&](platform::InputFrame& input) {
            if (next > rec->frames) return false;
            input = rec->inputOf(next);
            return true;
        };
        wo.frameTime = [&](double) { return rec->stepOf(next++); };
        std::string why;
        wo.failure = &why;
        wo.icon = scenes::art::appIcon();
        if (dev->runWindow(session.engine(), wo) != 0) {
            std::cerr << "zorvel: the window could not be made: " << why << "; --headless replays without one\n";
            return 1;
        }
        session.engine().setFrameObserver(nullptr);
        outcome = {check.frames(), check.divergedAt(), platform::physicsDigest(session.engine())};
    }
    std::cout << app::describeReplay(outcome, *rec) << '\n';
    return outcome.divergedAt || outcome.frames < rec->frames ? 1 : 0;
}

int runScript(const app::Options& o, const app::SessionConfig& config, const platform::DeviceBackend* dev, std::istream& in,
              bool fromStdin) {
    app::ScriptRunner runner(config, in, std::cout, !fromStdin);
    runner.session().rounds().setFps(o.headless ? o.fps : 60);
    // A recording follows the first session; a relaunch ends it.
    app::FrameRecorder recorder(config.seed, config.screenWidth, config.screenHeight, o.headless ? o.fps : 60);
    recorder.setHost(config.host.kind);
    if (!o.record.empty()) runner.session().engine().setFrameObserver(&recorder);
    int code = 0;
    if (o.headless) {
        code = runner.runHeadless(o.fps);
    } else {
        runner.setInWindow(true);
        forwardDeviceLog(runner.session().log());
        do {
            platform::WindowOptions wo;
            wo.width = o.screenWidth;
            wo.height = o.screenHeight;
            wo.beforeFrame = [&](platform::InputFrame& input) { return runner.nextFrame(input); };
            wo.virtualPads = true;  // a script's pad presses take the real pad path
            wo.afterPresent = [&](platform::SdlDisplay&, const platform::FrameTiming&) { runner.afterFrame(); };
            // A hidden window plays no frames; the runner hears the signal at the next one.
            wo.whileHidden = [] { return app::stopRequested() == 0; };
            std::string why;
            wo.failure = &why;
            wo.icon = scenes::art::appIcon();
            if (dev->runWindow(runner.session().engine(), wo) != 0) {
                std::cerr << "zorvel: the window could not be made: " << why << "; add --headless to play the script without one\n";
                return 1;
            }
        } while (runner.relaunched());
        code = runner.exitCode();
    }
    if (!runner.error().empty()) std::cerr << "zorvel: " << runner.error() << '\n';
    if (!o.record.empty() && !saveRecording(recorder, o.record)) return code ? code : 1;
    if (!saveRound(runner.session(), o)) return code ? code : 1;
    return code;
}

// `zorvel --headless` with no script: the pilot's round from the menu, and a
// few lines on how it went.
int demo(const app::Options& o, app::SessionConfig config) {
    // The game's log goes to its file only: the run's output is the summary.
    config.echoLog = false;
    app::GameSession session(config);
    // The log is not shown: a run that saves nothing says so where the summary goes.
    if (!session.notSaved().empty()) std::cerr << "zorvel: " << session.notSaved() << '\n';
    session.rounds().setFps(o.fps);
    app::FrameRecorder recorder(config.seed, config.screenWidth, config.screenHeight, o.fps);
    recorder.setHost(config.host.kind);
    if (!o.record.empty()) session.engine().setFrameObserver(&recorder);
    const app::DemoResult r = app::playDemo(session, o.fps);
    session.engine().setFrameObserver(nullptr);
    std::cout << app::describeDemo(r, config.seed) << std::flush;
    if (!o.record.empty() && !saveRecording(recorder, o.record)) return 1;
    if (!saveRound(session, o)) return 1;
    return r.flew ? 0 : 1;
}

int play(const app::Options& o, app::SessionConfig config, const platform::DeviceBackend& dev) {
    app::GameSession session(config);
    forwardDeviceLog(session.log());
    platform::WindowOptions wo;
    wo.width = o.screenWidth;
    wo.height = o.screenHeight;
    wo.sizeFromDisplay = !o.screenGiven;
    app::Autopilot autopilot(o.autopilot);
    auto stopAsked = [&] {
        const int sig = app::stopRequested();
        if (sig) session.log().info(std::string("stopped by ") + app::signalName(sig) + "; quitting with the settings saved");
        return sig != 0;
    };
    wo.whileHidden = [&] { return !stopAsked(); };
    wo.beforeFrame = [&](platform::InputFrame& input) {
        if (stopAsked()) return false;
        app::applyKeyMap(session.engine(), input);
        autopilot.steer(session.engine(), input);
        return true;
    };
    std::string why;
    wo.failure = &why;
    wo.icon = scenes::art::appIcon();
    app::FrameRecorder recorder(config.seed, config.screenWidth, config.screenHeight, 60);
    recorder.setHost(config.host.kind);
    if (!o.record.empty()) session.engine().setFrameObserver(&recorder);
    const int code = dev.runWindow(session.engine(), wo);
    if (code != 0) std::cerr << "zorvel: the window could not be made: " << why << "; --headless plays without one\n";
    if (!o.record.empty()) {
        session.engine().setFrameObserver(nullptr);
        if (!saveRecording(recorder, o.record)) return code ? code : 1;
    }
    if (!saveRound(session, o)) return code ? code : 1;
    return code;
}

// The texts and the device module, relative to the binary wherever it was
// installed; the window's class names the desktop entry it belongs to.
bool locateOwnFiles() {
    const std::string exeDir = platform::executableDirectory();
    std::string lookedIn;
    const auto assets = app::findAssetFolder(exeDir, lookedIn);
    if (!assets) {
        std::cerr << "zorvel: the game's texts were not found; looked in " << lookedIn
                  << " (set ZORVEL_ASSET_DIR to the folder that holds Lokalizacija/)\n";
        return false;
    }
    platform::setResourceDirectory(*assets);
    platform::setDeviceModuleFolders(app::deviceModuleFolders(exeDir));
    // Read by SDL when its video starts; a value the user set wins.
    setenv("SDL_VIDEO_X11_WMCLASS", app::kAppId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", app::kAppId, 0);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (argc > 1 && std::string_view(argv[1]) == "simulate") {
        if (!locateOwnFiles()) return 1;
        auto sim = app::parseSimulate(argc - 2, argv + 2, error);
        if (!sim) {
            if (!error.empty()) std::cerr << "zorvel: " << error << '\n' << app::simulateUsage();
            else std::cout << app::simulateUsage();
            return error.empty() ? 0 : 2;
        }
        return app::simulate(*sim, std::cout, std::cerr);
    }
    auto options = app::parseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "zorvel: " << error << '\n' << app::usage() << "zorvel --help lists every option and script command\n";
        return 2;
    }
    const app::Options& o = *options;
    if (o.help) {
        std::cout << app::kHelpText;
        return 0;
    }
    if (o.version) {
        std::cout << "zorvel " << app::gameVersion() << '\n';
        return 0;
    }
    if (!locateOwnFiles()) return 1;
    app::installStopHandlers();

    app::SessionConfig config;
    config.dataDir = o.dataDir.empty() ? platform::defaultDataDirectory(app::kFolderName) : o.dataDir;
    // The monkey never plays on a player's own progress.
    if (o.monkeyFrames > 0 && o.dataDir.empty()) config.dataDir = app::monkeyDataDir();
    config.seed = seedFor(o);
    config.screenWidth = o.screenWidth;
    config.screenHeight = o.screenHeight;
    config.loadingScreen = true;
    // With --data-dir everything of the run stays in that folder.
    if (o.dataDir.empty()) {
        config.cacheDir = platform::defaultCacheDirectory(app::kFolderName);
        config.configDir = platform::defaultConfigDirectory(app::kFolderName);
    }
    // The desktop host plays the phone's part in a window; headless runs have none unless asked.
    if (!app::parseHostKind(o.host, config.host.kind))
        config.host.kind = o.headless ? app::HostKind::None : app::HostKind::Desktop;
    config.host.catchCrashes = true;

    // A second copy on the same folder would overwrite the first one's progress.
    platform::FolderLock folderLock;
    if (!config.dataDir.empty() && platform::ensureDirectory(config.dataDir)) {
        std::string why;
        const auto taken = folderLock.take(config.dataDir, why);
        if (taken == platform::FolderLock::Result::HeldByAnother) {
            std::cerr << "zorvel: " << why << "; close it first, or give this one its own --data-dir\n";
            return 1;
        }
        // Without the lock a second copy could write the same folder: read it, write nothing.
        if (taken == platform::FolderLock::Result::Unavailable) {
            std::cerr << "zorvel: the lock file " << why
                      << "; playing on with the saved values, but nothing will be saved (make the file writable, or remove it)\n";
            config.onlyReadData = true;
        }
    }

    if (o.monkeyFrames > 0) {
        config.echoLog = false;
        const app::MonkeyResult r = app::runMonkey(config, o.monkeyFrames, config.seed, o.fps);
        std::cout << app::describe(r, config.seed) << std::endl;
        if (o.dataDir.empty()) app::removeMonkeyDataDir(config.dataDir);
        return r.violation.empty() ? 0 : 1;
    }

    // A script file is checked whole before anything opens: a bad line is
    // refused before a window, as headless.
    if (!o.script.empty() && o.script != "-") {
        std::ifstream file(o.script);
        if (!file) {
            std::cerr << "zorvel: cannot read script " << o.script << '\n';
            return 2;
        }
        if (const std::string bad = app::firstMalformedLine(file); !bad.empty()) {
            std::cerr << "zorvel: " << bad << '\n';
            return 2;
        }
    }

    // Headless runs leave the window and sound libraries unloaded.
    const platform::DeviceBackend* dev = nullptr;
    if (!o.headless) {
        std::string why;
        dev = platform::devices(why);
        if (!dev) {
            std::cerr << "zorvel: " << why << '\n';
            return 1;
        }
        if (!dev->haveDisplay()) {
            std::cerr << "zorvel: there is no display to open a window on; --headless plays without one\n";
            return 1;
        }
    }

    std::unique_ptr<platform::AudioDevice> audio;
    std::unique_ptr<platform::Browser> browser;
    std::unique_ptr<platform::ShareSheet> shareSheet;
    deviceLog.setEcho(false);
    if (dev) {
        audio = dev->openAudio(deviceLog);
        config.audio = audio.get();
        browser = dev->openBrowser();
        shareSheet = dev->openShareSheet();
        config.browser = browser.get();
        config.shareSheet = shareSheet.get();
    }

    int code = 0;
    if (!o.replay.empty()) {
        code = replay(o, dev);
    } else if (o.script.empty() && o.headless) {
        code = demo(o, config);
    } else if (o.script.empty()) {
        code = play(o, config, *dev);
    } else if (o.script == "-") {
        code = runScript(o, config, dev, std::cin, true);
    } else {
        std::ifstream file(o.script);
        if (!file) {
            std::cerr << "zorvel: cannot read script " << o.script << '\n';
            return 2;
        }
        code = runScript(o, config, dev, file, false);
    }
    audio.reset();
    browser.reset();
    shareSheet.reset();
    if (dev) dev->shutdown();
    return code;
}
