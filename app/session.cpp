#include "app/session.hpp"

#include "foundation/configuration.hpp"
#include "foundation/names.hpp"
#include "platform/core/paths.hpp"
#include "platform/core/process_flag.hpp"
#include "scenes/scenes.hpp"
#include "scenes/sound_bank.hpp"

namespace app {

GameSession::GameSession(const SessionConfig& config) : config_(config) {
    log_.setEcho(config.echoLog);
    platform::ProcessFlagBase::resetAll();
    if (!config.dataDir.empty()) {
        if (platform::ensureDirectory(config.dataDir)) {
            if (!log_.openFile(config.dataDir + "/zorvel.log"))
                log_.info("the log file in " + config.dataDir + " cannot be written; the log goes to the terminal only");
            store_ = platform::SqliteStore::open(config.dataDir + "/settings.db", log_);
        } else {
            log_.error("the data folder " + config.dataDir + " cannot be created; playing on, but nothing will be saved");
        }
    }
    if (!store_) store_ = std::make_unique<platform::MemoryStore>();
    setUpAppServices();

    services_ = std::make_unique<HostServices>(config.host, config.dataDir, log_, app_);
    engine_ = std::make_unique<platform::Engine>(platform::EngineServices{
        store_.get(), &log_, config.audio, &services_->host(), config.seed, &app_, services_->clients()});
    engine_->screen().resize(config.screenWidth, config.screenHeight);
    rounds_.attach(*engine_);
    if (platform::OnlineGameServices* online = services_->onlineGames()) {
        // A round takes the board's seed when a token waits for it.
        rounds_.setSeedSource([online](platform::Engine& e) {
            if (auto seed = online->takeSeed()) return *seed;
            return static_cast<std::uint32_t>(e.random().range(0, 1 << 30));
        });
        online->currentRound = [this]() -> std::optional<platform::Recording> {
            if (!rounds_.recording()) return std::nullopt;
            return rounds_.finished();
        };
    }
    engine_->setMessageObserver([this](const platform::GameObject& target, std::string_view message,
                                       const platform::MessageArg& arg) {
        if (message == zorvel::msg::PustiZvuk.name && target.name() == zorvel::names::Zvuci &&
            std::holds_alternative<int>(arg))
            sounds_.push(std::get<int>(arg));
    });
    scenes::addGameSounds(engine_->audio());
    scenes::registerAll(*engine_);
    engine_->loadScene(0);
    engine_->applyPendingLoad();
    if (!config.loadingScreen) engine_->loadScene(zorvel::scene::glavna);
}

void GameSession::setUpAppServices() {
    app_.setBrowser(config_.browser);
    app_.setShareSheet(config_.shareSheet);
    if (!config_.cacheDir.empty())
        app_.setCacheFolder(config_.cacheDir);
    else if (!config_.dataDir.empty())
        app_.setCacheFolder(config_.dataDir + "/cache");
    if (!config_.dataDir.empty() && platform::ensureDirectory(config_.dataDir))
        app_.setConfiguration(platform::Configuration::load(config_.dataDir + "/" + zorvel::config::fileName,
                                                            zorvel::config::all, log_));
}

GameSession::~GameSession() {
    engine_->quit();
    engine_.reset();
}

}  // namespace app
