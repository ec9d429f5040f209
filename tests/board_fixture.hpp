#pragma once
// What the board's tests share: a zorvel-board process on a free loopback
// port (started and stopped by the test), JSON calls to it, and rounds flown
// by the pilot from the main menu as a player's game flies them.

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/hands.hpp"
#include "app/session.hpp"
#include "foundation/names.hpp"
#include "round/kontrola_ribe.hpp"
#include "pilot/pilot.hpp"
#include "scenes/pilot_geometry.hpp"

#include "tests/child_game.hpp"
#include "tests/postgres_server.hpp"
#include "tests/temp_dir.hpp"

namespace board_test {

using nlohmann::json;

using testing_game::TempDir;

class BoardProcess {
public:
    // Starts zorvel-board on 127.0.0.1, port 0; port() is 0 when it did not come up.
    explicit BoardProcess(std::vector<std::string> args) : args_(std::move(args)) { start(); }
    ~BoardProcess() { kill(SIGTERM); }
    BoardProcess(const BoardProcess&) = delete;
    BoardProcess& operator=(const BoardProcess&) = delete;

    int port() const { return port_; }
    const std::string& log() const { return startLog_; }

    void kill(int sig) {
        if (!child_) return;
        child_->stop(sig);
        child_.reset();
    }
    // Starts it again with the same arguments (on a new port).
    void restart() {
        kill(SIGKILL);
        start();
    }

    httplib::Client client() const {
        httplib::Client c("127.0.0.1", port_);
        c.set_read_timeout(60, 0);
        return c;
    }

private:
    void start() {
        port_ = 0;
        std::vector<std::string> all{"--listen", "127.0.0.1:0"};
        all.insert(all.end(), args_.begin(), args_.end());
        testing_game::ChildCommand command;
        command.program = ZORVEL_BOARD_BINARY;
        command.args = std::move(all);
        child_.emplace(std::move(command));
        startLog_ = child_->line();
        const auto colon = startLog_.rfind(':');
        if (startLog_.rfind("zorvel-board listening on", 0) == 0 && colon != std::string::npos)
            port_ = std::atoi(startLog_.c_str() + colon + 1);
    }
    std::vector<std::string> args_;
    std::optional<testing_game::ChildProcess> child_;
    int port_ = 0;
    std::string startLog_;
};

struct Reply {
    int status = 0;  // 0: no answer
    json body;
    std::string retryAfter;
};

inline Reply post(httplib::Client& c, const std::string& path, const std::string& body) {
    Reply r;
    auto res = c.Post(path.c_str(), body, "application/json");
    if (!res) return r;
    r.status = res->status;
    r.body = json::parse(res->body, nullptr, false);
    r.retryAfter = res->get_header_value("Retry-After");
    return r;
}

inline Reply get(httplib::Client& c, const std::string& path) {
    Reply r;
    auto res = c.Get(path.c_str());
    if (!res) return r;
    r.status = res->status;
    r.body = json::parse(res->body, nullptr, false);
    return r;
}

struct Flown {
    std::string recording;
    int score = -1;  // -1: no round was flown
    double gameSeconds = 0;
};

// From the launch of session `s`: the loading screen, Start (and the
// tutorial's panel), then the pilot flies until the score reaches `stopAt`
// and lets the fish fall. With `realTime` the frames keep to the clock, as
// a window's do (a board refuses a round flown faster than real time).
inline Flown flyOn(app::GameSession& s, int stopAt, bool realTime, const std::function<void()>& beforeStart = {}) {
    platform::Engine& e = s.engine();
    app::Hands hands(e, 60);
    zorvel::Pilot pilot(scenes::pilotGeometry());
    hands.until([&] { return hands.clickable("NastaviDugme"); }, 30);
    if (beforeStart) beforeStart();
    hands.click("NastaviDugme");
    // The desktop host's interstitial after the loading screen: closed with the back key.
    if (platform::DesktopHost* host = s.services().desktopHost())
        for (int i = 0; i < 120; ++i) {
            hands.frame();
            if (host->fullScreen() != platform::DesktopHost::FullScreen::None) hands.key("Escape");
            else if (hands.clickable("StartDugme")) break;
        }
    hands.until([&] { return hands.clickable("StartDugme"); }, 10);
    const auto clockStart = std::chrono::steady_clock::now();
    long frames = 0;
    auto frame = [&](const platform::InputFrame& in) {
        hands.frame(in);
        if (realTime) std::this_thread::sleep_until(clockStart + std::chrono::microseconds(++frames * 1000000 / 60));
    };
    for (int i = 0; i < 18; ++i) frame({});
    hands.startRound([&] { return pilot.flying(e); });
    auto* fish = e.find(zorvel::names::SveRibe)->get<zorvel::KontrolaRibe>();
    Flown out;
    if (!pilot.flying(e)) return out;
    for (int f = 0; f < 60 * 600 && !zorvel::KontrolaRibe::KrajIgre; ++f) {
        platform::InputFrame in;
        if (pilot.decide(e) && fish->progress < stopAt) {
            in.pointerPressed = in.pointerReleased = true;
            in.pointerPosition = platform::Vec2{270, 480};
        }
        frame(in);
    }
    hands.frame();
    std::ostringstream text;
    s.rounds().current().write(text);
    out.recording = text.str();
    out.score = fish->progress;
    out.gameSeconds = s.rounds().current().gameSeconds();
    return out;
}

// A round seeded with `seed`, as a board's round token seeds it, on a fresh headless launch.
inline Flown flyRound(std::uint32_t seed, int stopAt = 1 << 30) {
    app::SessionConfig c;
    c.seed = 3;
    c.loadingScreen = true;
    c.echoLog = false;
    app::GameSession s(c);
    s.rounds().setSeedSource([seed](platform::Engine&) { return seed; });
    return flyOn(s, stopAt, false);
}

inline std::string scoreBody(const std::string& board, const std::string& name, const std::string& install,
                             const std::string& token, const std::string& recording, int score) {
    json j{{"board", board}, {"name", name}, {"install", install}, {"recording", recording}, {"score", score}};
    if (!token.empty()) j["round"] = token;
    return j.dump();
}

// One test against each database the board runs on: the parameter names it
// ("sqlite", "postgresql"); db() is a fresh database of that kind, and the
// PostgreSQL cases are skipped, saying why, where no server can start.
class BoardDatabaseTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "sqlite") {
            db_ = (dir_.path / "board.sqlite").string();
            return;
        }
        PostgresServer& pg = PostgresServer::shared();
        if (!pg.up()) GTEST_SKIP() << "PostgreSQL tests skipped: " << pg.why();
        db_ = pg.newDatabase();
        ASSERT_FALSE(db_.empty()) << "cannot make a database on the throwaway PostgreSQL server";
    }
    const std::string& db() const { return db_; }

private:
    TempDir dir_;
    std::string db_;
};

}  // namespace board_test
