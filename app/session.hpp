#pragma once
// One launch of the game: its log, settings store, engine and scenes. A
// relaunch ends the session (flushing the store) and starts a fresh one on
// the same data folder, with every process-wide flag back at its start value.

#include <memory>
#include <string>
#include <vector>

#include "app/host_services.hpp"
#include "app/round_recorder.hpp"
#include "platform/core/engine.hpp"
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
    platform::Browser* browser = nullptr;        // links are only recorded when null
    platform::ShareSheet* shareSheet = nullptr;  // shares are only recorded when null
    HostSettings host;                       // no host unless chosen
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

    // Sound numbers asked of "Zvuci" since the last call: the latest
    // kSoundLimit while nobody takes them.
    static constexpr std::size_t kSoundLimit = 1024;
    std::vector<int> takeSounds() { return sounds_.take(); }

private:
    void setUpAppServices();

    SessionConfig config_;
    platform::Log log_;
    std::unique_ptr<platform::SettingsStore> store_;
    platform::AppServices app_{log_};
    std::unique_ptr<HostServices> services_;
    RoundRecorder rounds_;
    std::unique_ptr<platform::Engine> engine_;
    platform::Recent<int, kSoundLimit> sounds_;
};

}  // namespace app
