#include "app/host_services.hpp"

#include "app/board_texts.hpp"
#include "app/desktop_host_protocol.hpp"
#include "foundation/configuration.hpp"
#include "foundation/host_protocol.hpp"
#include "foundation/names.hpp"
#include "platform/services/null_services.hpp"

namespace app {

using namespace platform;

bool parseHostKind(std::string_view text, HostKind& out) {
    if (text == "desktop") return out = HostKind::Desktop, true;
    if (text == "test") return out = HostKind::Test, true;
    if (text == "none") return out = HostKind::None, true;
    return false;
}

const char* hostKindName(HostKind kind) {
    switch (kind) {
        case HostKind::Desktop: return "desktop";
        case HostKind::Test: return "test";
        case HostKind::None: return "none";
    }
    return "none";
}

std::map<std::string, std::string> HostSettings::defaultPages() {
    namespace host = zorvel::host;
    auto page = [](platform::HostMethod m, std::string url) { return std::pair(std::string(m.name()), std::move(url)); };
    return {
        page(host::lajkovao, "https://www.facebook.com/"),
        page(host::SherujNaFace, "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fplay.google.com%2Fstore"),
        page(host::twitowao, "https://twitter.com/intent/tweet?text=Zorvel"),
        page(host::SherujNaVK, "https://vk.com/share.php?url=https%3A%2F%2Fplay.google.com%2Fstore"),
        page(host::lajkovaoVK, "https://vk.com/"),
    };
}

HostServices::HostServices(const HostSettings& settings, const std::string& dataDir, Log& log, AppServices& app) {
    screen_.words = hostText;
    // Crash reports go with the data folder, whatever the host.
    if (!dataDir.empty()) {
        crash_ = std::make_unique<CrashReporter>(log, dataDir + "/crashes");
        crash_->installHandlers = settings.catchCrashes;
        clients_.crashes = crash_.get();
    }
    if (settings.activity) {
        given_ = settings.activity;
        return;
    }
    if (settings.kind == HostKind::None) {
        host_ = std::make_unique<NullHost>(log);
        return;
    }
    auto board = dataDir.empty() || settings.boardInMemory ? LocalLeaderboard::inMemory(log) : LocalLeaderboard::open(dataDir + "/settings.db", log);
    banner_ = std::make_unique<DesktopBannerClient>(log, screen_);
    if (settings.kind == HostKind::Test) {
        auto t = std::make_unique<TestHost>();
        test_ = t.get();
        host_ = std::move(t);
        auto g = std::make_unique<TestGameServices>(log, screen_, std::move(board));
        testGames_ = g.get();
        games_ = std::move(g);
    } else {
        DesktopHostConfig c;
        c.bridgeObject = std::string(zorvel::names::Komunikacija);
        addDesktopHostMethods(c);
        c.pages = settings.pages;
        c.videoSeconds = settings.videoSeconds;
        // A link that did not open has been explained by the app's own line.
        c.openPage = [&app](const std::string& url, std::string&) { return app.openLink(url); };
        auto d = std::make_unique<DesktopHost>(std::move(c), log, screen_);
        desktop_ = d.get();
        host_ = std::move(d);
        // A desktop share leaves no sheet on screen: the host says where it went.
        app_ = &app;
        app.onShared([desktop = desktop_](const ShareRecord& share, ShareOutcome outcome) {
            if (outcome != ShareOutcome::HandedOn) desktop->noticeShare(share.imagePath, outcome == ShareOutcome::TextCopied);
        });
        auto local = std::make_unique<DesktopGameServices>(log, screen_, std::move(board));
        local->boardTitle = [](Engine& e) { return boardText(e, BoardText::Title); };
        const std::string url = app.configuration().get(zorvel::config::boardUrl);
#ifdef __EMSCRIPTEN__
        // The browser build reaches no online board yet: its scores stay in the browser.
        if (!url.empty()) log.info("online board: not reached from the browser build; the scores stay in this browser");
        if (true) {
#else
        if (url.empty()) {
#endif
            local->boardNote = [](Engine& e) { return boardText(e, BoardText::NotSet); };
            games_ = std::move(local);
        } else {
            local->boardNote = [](Engine& e) { return boardText(e, BoardText::Unreachable); };
            OnlineBoardSettings online;
            online.url = url;
            online.name = app.configuration().get(zorvel::config::boardName);
            if (online.name.empty()) online.name = defaultBoardName();
            auto g = std::make_unique<OnlineGameServices>(log, screen_, std::move(local), online);
            g->text = boardText;
            online_ = g.get();
            games_ = std::move(g);
        }
    }
    clients_.banner = banner_.get();
    clients_.games = games_.get();
}

HostServices::~HostServices() {
    if (app_) app_->onShared({});
}

}  // namespace app
