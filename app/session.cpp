/*
 * Brings up one launch of the game on its data folder and takes it down again. The constructor
 * first finds out whether the folder takes writes, which settles the log file, the settings store
 * and the reason kept in notSaved_. It then builds the app services, the host services and the
 * engine in that order, because the later ones are handed the earlier ones, and ends by hooking up
 * rounds and sounds and loading the first scene.
 */
#include "app/session.hpp"

#include "app/configuration_home.hpp"
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "foundation/accessibility.hpp"
#include "foundation/configuration.hpp"
#include "foundation/names.hpp"
#include "platform/core/paths.hpp"
#include "platform/core/process_flag.hpp"
#include "scenes/scenes.hpp"
#include "scenes/sound_bank.hpp"

namespace app {

namespace {

// Writes and removes a probe file: the folder's modes alone do not tell (a
// read-only mount, or root, who passes every mode check).
std::string cannotWrite(const std::string& dir) {
    // The process id in the name keeps two running copies from removing each other's probe.
    const std::string probe = dir + "/.zorvel-probe-" + std::to_string(::getpid());
    // O_NOFOLLOW makes the open fail on a symbolic link of this name, so O_TRUNC cannot empty the
    // file such a link points to.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

}  // namespace

GameSession::GameSession(const SessionConfig& config) : config_(config) {
    log_.setEcho(config.echoLog);
    bool writable = false;
    if (!config.dataDir.empty()) {
        if (!platform::ensureDirectory(config.dataDir)) {
            notSaved_ = "the data folder " + config.dataDir + " cannot be created; playing on, but nothing will be saved";
        } else if (const std::string why = cannotWrite(config.dataDir); !why.empty()) {
            notSaved_ = "the data folder " + config.dataDir + " cannot be written (" + why +
                        "); playing on with its settings, but nothing will be saved";
            // The store's own lines would say the same again.
            platform::Log quiet;
            quiet.setEcho(false);
            store_ = platform::SqliteStore::open(config.dataDir + "/settings.db", quiet);
        } else {
            writable = true;
            if (!log_.openFile(config.dataDir + "/zorvel.log"))
                log_.info("the log file in " + config.dataDir + " cannot be written; the log goes to the terminal only");
            // A read-only session opens the file only if it is already there; otherwise store_
            // stays null and the memory store below takes over.
            const std::string file = config.dataDir + "/settings.db";
            if (!config.onlyReadData)
                store_ = platform::SqliteStore::open(file, log_);
            else if (std::filesystem::exists(file))
                store_ = platform::SqliteStore::open(file, log_, platform::SqliteStore::Access::ReadOnly);
        }
        if (!notSaved_.empty()) log_.error(notSaved_);
    }
    // Reached with no store when dataDir is empty, when the folder cannot be created, or when a
    // read-only session finds no settings file. store() dereferences the pointer, so it must be
    // set from here on.
    if (!store_) store_ = std::make_unique<platform::MemoryStore>();
    setUpAppServices();

    // Crash reports and the local board live in the data folder only when it takes writes.
    HostSettings host = config.host;
    // Changed in a copy, so config() still reports what the caller asked for.
    host.boardInMemory = host.boardInMemory || config.onlyReadData;
    services_ = std::make_unique<HostServices>(host, writable ? config.dataDir : std::string(), log_, app_);
    engine_ = std::make_unique<platform::Engine>(platform::EngineServices{
        store_.get(), &log_, config.audio, &services_->host(), config.seed, &app_, services_->clients()});
    engine_->screen().resize(config.screenWidth, config.screenHeight);
    zorvel::access::applyLargerText(*engine_);
    rounds_.attach(*engine_);
#ifndef __EMSCRIPTEN__  // the browser build has no online board client yet
    if (platform::OnlineGameServices* online = services_->onlineGames()) {
        // A round takes the board's seed when a token waits for it.
        rounds_.setSeedSource([online](platform::Engine& e) {
            // takeSeed() gives nothing when no token waits; the round then draws its seed from the
            // engine's own random source.
            if (auto seed = online->takeSeed()) return *seed;
            return static_cast<std::uint32_t>(e.random().range(0, 1 << 30));
        });
        online->currentRound = [this]() -> std::optional<platform::Recording> {
            if (!rounds_.recording()) return std::nullopt;
            return rounds_.finished();
        };
    }
#endif
    engine_->setMessageObserver([this](const platform::GameObject& target, std::string_view message,
                                       const platform::MessageArg& arg) {
        // Three tests must pass before a number is kept: the message, the name of its target and
        // an int argument. std::get would throw on an argument of another type.
        if (message == zorvel::msg::PustiZvuk.name && target.name() == zorvel::names::Zvuci &&
            std::holds_alternative<int>(arg))
            sounds_.push(std::get<int>(arg));
    });
    scenes::addGameSounds(engine_->audio());
    scenes::registerAll(*engine_);
    engine_->loadScene(0);
    engine_->applyPendingLoad();
    // This load is only requested, not applied here, so scene 0 is still the current one when the
    // constructor returns.
    if (!config.loadingScreen) engine_->loadScene(zorvel::scene::glavna);
}

void GameSession::setUpAppServices() {
    app_.setBrowser(config_.browser);
    app_.setShareSheet(config_.shareSheet);
    if (!config_.cacheDir.empty())
        app_.setCacheFolder(config_.cacheDir);
    else if (!config_.dataDir.empty())
        app_.setCacheFolder(config_.dataDir + "/cache");
    // Returning here leaves the app services without a loaded configuration; the browser, share
    // sheet and cache folder are already set.
    if (!config_.dataDir.empty() && !platform::ensureDirectory(config_.dataDir)) return;
    const std::string path = configurationPath(config_.configDir, config_.dataDir, zorvel::config::fileName, log_);
    if (!path.empty()) app_.setConfiguration(platform::Configuration::load(path, zorvel::config::all, log_));
}

GameSession::~GameSession() {
    // The engine's last hooks see this game's flags, whichever session was made after it.
    platform::FlagValues::Use own(flags_);
    // The engine must go here and not with the other members: sounds_ is declared after engine_
    // and would be destroyed before it, while the engine still holds an observer that pushes into
    // it.
    engine_->quit();
    engine_.reset();
}

}  // namespace app
