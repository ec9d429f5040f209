// zorvel: the game in a window, or headless for scripts and tests.

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/demo_script.hpp"
#include "app/options.hpp"
#include "app/monkey.hpp"
#include "app/runner.hpp"
#include "app/simulate.hpp"
#include "app/stop_signal.hpp"
#include "foundation/shared_flags.hpp"
#include "platform/core/paths.hpp"
#include "platform/store/folder_lock.hpp"
#include "platform/sdl/devices.hpp"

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

int runScript(const app::Options& o, const app::SessionConfig& config, const platform::DeviceBackend* dev, std::istream& in,
              bool fromStdin) {
    app::ScriptRunner runner(config, in, std::cout, !fromStdin);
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
            wo.afterPresent = [&](platform::SdlDisplay&, const platform::FrameTiming&) { runner.afterFrame(); };
            if (dev->runWindow(runner.session().engine(), wo) != 0) {
                std::cerr << "zorvel: no window could be opened (is there a display?); add --headless to play the script without one\n";
                return 1;
            }
        } while (runner.relaunched());
        code = runner.exitCode();
    }
    if (!runner.error().empty()) std::cerr << "zorvel: " << runner.error() << '\n';
    return code;
}

int play(const app::Options& o, app::SessionConfig config, const platform::DeviceBackend& dev) {
    app::GameSession session(config);
    forwardDeviceLog(session.log());
    platform::WindowOptions wo;
    wo.width = o.screenWidth;
    wo.height = o.screenHeight;
    // Space flaps too, for a player at a keyboard; in a duel each player has a key of their own.
    wo.beforeFrame = [&session](platform::InputFrame& input) {
        if (const int sig = app::stopRequested()) {
            session.log().info(std::string("stopped by ") + app::signalName(sig) + "; quitting with the settings saved");
            return false;
        }
        for (auto& k : input.keysDown)
            if (k == "Space" && !zorvel::flags::PocetniDijalog::duel) input.pointerPressed = input.pointerReleased = true;
        return true;
    };
    const int code = dev.runWindow(session.engine(), wo);
    if (code != 0) std::cerr << "zorvel: no window could be opened (is there a display?); --headless plays without one\n";
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (argc > 1 && std::string_view(argv[1]) == "simulate") {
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
        if (!error.empty()) std::cerr << "zorvel: " << error << '\n';
        std::cerr << app::usage();
        return error.empty() ? 0 : 2;
    }
    const app::Options& o = *options;
    app::installStopHandlers();

    app::SessionConfig config;
    config.dataDir = o.dataDir.empty() ? platform::defaultDataDirectory() : o.dataDir;
    // The monkey never plays on a player's own progress.
    if (o.monkeyFrames > 0 && o.dataDir.empty()) config.dataDir = app::monkeyDataDir();
    config.seed = seedFor(o);
    config.screenWidth = o.screenWidth;
    config.screenHeight = o.screenHeight;
    // With --data-dir everything of the run stays in that folder.
    if (o.dataDir.empty()) config.cacheDir = platform::defaultCacheDirectory();
    // The desktop host plays the phone's part in a window; headless runs have none unless asked.
    if (!app::parseHostKind(o.host, config.host.kind))
        config.host.kind = o.headless ? app::HostKind::None : app::HostKind::Desktop;
    config.host.catchCrashes = true;

    // A second copy on the same folder would overwrite the first one's progress.
    platform::FolderLock folderLock;
    if (!config.dataDir.empty() && platform::ensureDirectory(config.dataDir)) {
        std::string why;
        if (folderLock.take(config.dataDir, why) == platform::FolderLock::Result::HeldByAnother) {
            std::cerr << "zorvel: " << why << "; close it first, or give this one its own --data-dir\n";
            return 1;
        }
    }

    if (o.monkeyFrames > 0) {
        config.echoLog = false;
        const app::MonkeyResult r = app::runMonkey(config, o.monkeyFrames, config.seed, o.fps);
        std::cout << app::describe(r, config.seed) << std::endl;
        if (o.dataDir.empty()) app::removeMonkeyDataDir(config.dataDir);
        return r.violation.empty() ? 0 : 1;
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
    if (o.script.empty() && o.headless) {
        std::istringstream demo(app::demoScript(o.screenWidth, o.screenHeight));
        code = runScript(o, config, dev, demo, false);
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
