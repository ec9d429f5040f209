#pragma once
// One launch of the game: its log, settings store, flags, engine and scenes.
// A relaunch ends the session (flushing the store) and starts a fresh one on
// the same data folder, with every flag back at its start value. A session's
// flags are its own: sessions on different threads play side by side; on one
// thread the one made last is the one the flags speak of.

#include <memory>
#include <string>
#include <vector>

#include "app/host_services.hpp"
#include "app/round_recorder.hpp"
#include "platform/engine/engine.hpp"
#include "platform/core/process_flag.hpp"
#include "platform/core/recent.hpp"

namespace app {

struct SessionConfig {
    std::string dataDir;  // "" keeps the store in memory and writes no log file
    std::uint32_t seed = 1;
    int screenWidth = 540;
    int screenHeight = 960;
    // The binary shows the loading screen; tests of the main scene pass it by:
    // without it the first scene hands over to "glavna" after its first frame.
    bool loadingScreen = false;
    bool echoLog = true;
    platform::AudioDevice* audio = nullptr;  // silent when null
    // "" beside the data folder (its "cache" folder), or a temporary one when there is none.
    std::string cacheDir;
    // "" keeps the configuration file in the data folder.
    std::string configDir;
    platform::Browser* browser = nullptr;        // links are only recorded when null
    platform::ShareSheet* shareSheet = nullptr;  // shares are only recorded when null
    HostSettings host;                       // no host unless chosen
    // Another copy could be writing the data folder (its lock cannot be
    // taken): the saved values are read, nothing is written.
    bool onlyReadData = false;
};

class GameSession {
public:
    explicit GameSession(const SessionConfig& config);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    platform::Engine& engine() { return *engine_; }
    platform::Log& log() { return log_; }
    platform::AppServices& app() { return app_; }
    platform::HostActivity& host() { return services_->host(); }
    HostServices& services() { return *services_; }
    platform::SettingsStore& store() { return *store_; }
    // The recording of the round being flown.
    RoundRecorder& rounds() { return rounds_; }
    const SessionConfig& config() const { return config_; }
    // Why nothing of this session will be saved, or "" when it will be.
    const std::string& notSaved() const { return notSaved_; }

    // Sound numbers asked of "Zvuci" since the last call: the latest
    // kSoundLimit while nobody takes them.
    static constexpr std::size_t kSoundLimit = 1024;
    std::vector<int> takeSounds() { return sounds_.take(); }

private:
    void setUpAppServices();

    SessionConfig config_;
    // First, so that they outlive the engine's teardown.
    platform::FlagValues flags_;
    platform::FlagValues::Use flagsInUse_{flags_};
    std::string notSaved_;
    platform::Log log_;
    std::unique_ptr<platform::SettingsStore> store_;
    platform::AppServices app_{log_};
    std::unique_ptr<HostServices> services_;
    RoundRecorder rounds_;
    std::unique_ptr<platform::Engine> engine_;
    platform::Recent<int, kSoundLimit> sounds_;
};

}  // namespace app
