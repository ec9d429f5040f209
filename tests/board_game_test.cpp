// The game's side of the online board: a headless game whose configuration
// names a board on loopback sends its new best with that round's recording,
// and the board's top 10 and its own board screen show it; a best made while
// the board is down waits in the store, across a relaunch, until it is back.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/round_check.hpp"
#include "platform/hosts/online_board.hpp"
#include "platform/render/renderer.hpp"
#include "tests/board_fixture.hpp"

namespace {

using namespace board_test;

void configure(const std::filesystem::path& dataDir, int port) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "zorvel.conf") << "board_url = http://127.0.0.1:" << port << "\nboard_name = Tester\n";
}

app::SessionConfig desktopGame(const std::filesystem::path& dataDir) {
    app::SessionConfig c;
    c.dataDir = dataDir.string();
    c.loadingScreen = true;
    c.echoLog = false;
    c.host.kind = app::HostKind::Desktop;
    return c;
}

// Frames, in real time, until `done` holds or `seconds` pass.
template <class F>
bool frameUntil(app::GameSession& s, F done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        s.engine().frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::size_t waitingInStore(app::GameSession& s) {
    std::size_t n = 0;
    for (auto& [key, value] : s.store().entries()) n += key.rfind(platform::OnlineGameServices::pendingPrefix(), 0) == 0;
    return n;
}

int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

TEST(BoardGame, ANewBestReachesTheBoardWithItsTokenAndTheBoardScreenShowsIt) {
    TempDir dir;
    BoardProcess server({"--db", (dir.path / "board.sqlite").string(), "--workers", "1"});
    ASSERT_GT(server.port(), 0) << server.log();
    configure(dir.path / "game", server.port());
    app::GameSession game(desktopGame(dir.path / "game"));
    platform::OnlineGameServices* online = game.services().onlineGames();
    ASSERT_NE(online, nullptr);

    // The round waits for its token as a player glances at the menu; it is flown in real time.
    // The token must be in before the main scene loads: that load seeds the round with it.
    const Flown round =
        flyOn(game, 2, true, [&] { frameUntil(game, [&] { return online->reachable() && online->tokenWaiting(); }, 10); });
    ASSERT_EQ(round.score, 2);
    ASSERT_TRUE(frameUntil(game, [&] { return online->waiting() == 0 && waitingInStore(game) == 0; }, 30))
        << "the best was not answered";
    auto c = server.client();
    const json top = get(c, "/v1/boards/main/top").body["top"];
    std::string said;
    for (const std::string& l : game.log().recent()) said += l + "\n";
    ASSERT_EQ(top.size(), 1u) << "the board did not rank the round (was it refused?)\n" << server.log() << said;
    EXPECT_EQ(top[0]["name"], "Tester");
    EXPECT_EQ(top[0]["score"], 2);

    game.engine().send(game.engine().find(zorvel::names::GoogleLeaderBord), zorvel::msg::ShowLeaderBoard);
    EXPECT_TRUE(frameUntil(game, [&] { return online->onlineBoardShown(); }, 5));
}

TEST(BoardGame, ABestMadeOfflineReachesTheBoardAfterARelaunch) {
    TempDir dir;
    const int port = freePort();
    ASSERT_GT(port, 0);
    configure(dir.path / "game", port);
    int score = 0;
    {
        app::GameSession game(desktopGame(dir.path / "game"));
        score = flyOn(game, 2, false).score;
        ASSERT_EQ(score, 2);
        // The game's own recording of the round passes the board's check.
        const app::CheckResult check = app::checkRound(game.rounds().finished(), score, {});
        EXPECT_EQ(check.verdict, app::Verdict::Accepted) << check.detail;
        frameUntil(game, [] { return false; }, 0.5);
        EXPECT_EQ(waitingInStore(game), 1u) << "the best is not waiting in the store";
        EXPECT_FALSE(game.services().onlineGames()->reachable());
    }  // quits: the store is saved

    BoardProcess server({"--db", (dir.path / "board.sqlite").string(), "--workers", "1", "--open-seeds", "--listen",
                         "127.0.0.1:" + std::to_string(port)});
    ASSERT_GT(server.port(), 0) << "the board could not take the port the game was given: " << server.log();
    app::GameSession relaunched(desktopGame(dir.path / "game"));
    EXPECT_TRUE(frameUntil(relaunched, [&] { return waitingInStore(relaunched) == 0; }, 30));
    auto c = server.client();
    const json top = get(c, "/v1/boards/main/top").body["top"];
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0]["score"], score);
}

TEST(BoardGame, TheOwnRowIsTheOneAtTheInstallsRankWithItsBest) {
    using Row = platform::panels::BoardRow;
    struct Case {
        const char* what;
        std::optional<int> rank;
        std::optional<long long> best;
        int marked;  // the row's index, or -1
    };
    const Case cases[] = {
        {"second place", 2, 40, 1},
        {"not ranked", std::nullopt, std::nullopt, -1},
        {"ranked below the rows", 11, 5, -1},
        {"the board moved between the answers", 2, 45, -1},
        {"a rank without a best", 2, std::nullopt, -1},
    };
    for (const Case& k : cases) {
        // Equal names and a repeated rank: only the first row at the rank with the best is the player's.
        std::vector<Row> rows{{1, "Tester", 50}, {2, "Tester", 40}, {2, "Tester", 40}, {3, "Ana", 30}};
        const bool any = platform::OnlineGameServices::markOwnRow(rows, k.rank, k.best);
        EXPECT_EQ(any, k.marked >= 0) << k.what;
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].own, static_cast<int>(i) == k.marked) << k.what << ", row " << i;
    }
}

// What the board screen draws now: each row band in the player's own tint,
// with the texts on it, and every text shown.
struct DrawnBoard {
    struct Line {
        float y;
        std::string text;
        bool bold;
    };
    std::vector<std::vector<Line>> ownBands;
    std::vector<Line> lines;
    int count(const std::string& text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; }));
    }
};

DrawnBoard drawnBoard(app::GameSession& s) {
    DrawnBoard d;
    platform::Obj camera = s.engine().find(std::string("HostScreen ") + platform::DesktopGameServices::kSlot);
    if (!camera || !camera->activeSelf()) return d;
    platform::GameObject* content = nullptr;
    for (const auto& c : camera->children())
        if (c->name() == "content" && c->activeSelf()) content = c.get();
    if (!content) return d;
    for (const auto& c : content->children())
        if (auto* label = c->get<platform::TextLabel>())
            d.lines.push_back({c->transform().localPosition().y, label->text(), label->bold});
    if (auto* shapes = content->get<platform::ShapeRenderer>())
        for (const platform::Shape& sh : shapes->shapes) {
            const platform::Color k = platform::panels::kOwnRowBand;
            if (sh.kind != platform::Shape::Kind::RoundedRect || sh.color.r != k.r || sh.color.g != k.g || sh.color.b != k.b) continue;
            auto& band = d.ownBands.emplace_back();
            for (const auto& l : d.lines)
                if (std::abs(l.y - sh.center.y) < sh.size.y / 2) band.push_back(l);
        }
    return d;
}

bool onBand(const std::vector<DrawnBoard::Line>& band, const std::string& text, bool bold = true) {
    return std::any_of(band.begin(), band.end(), [&](const DrawnBoard::Line& l) { return l.text == text && l.bold == bold; });
}

TEST(BoardGame, TheBoardScreenMarksOnlyThePlayersOwnRowAmongOthersOfTheSameName) {
    TempDir dir;
    BoardProcess server({"--db", (dir.path / "board.sqlite").string(), "--workers", "2", "--open-seeds", "--install-rate",
                         "1000", "--address-rate", "100000"});
    ASSERT_GT(server.port(), 0) << server.log();
    const Flown one = flyRound(21, 1), two = flyRound(21, 2), three = flyRound(21, 3);
    ASSERT_EQ(std::vector({one.score, two.score, three.score}), std::vector({1, 2, 3}));
    configure(dir.path / "game", server.port());
    app::GameSession game(desktopGame(dir.path / "game"));
    platform::OnlineGameServices* online = game.services().onlineGames();
    ASSERT_NE(online, nullptr);
    ASSERT_TRUE(frameUntil(game, [&] { return online->reachable(); }, 10));
    const std::string mine = game.store().getText(platform::OnlineGameServices::installKey());
    ASSERT_GE(mine.size(), 8u);
    auto c = server.client();
    auto submit = [&](const std::string& install, const Flown& round) {
        const Reply r = post(c, "/v1/scores", scoreBody("main", "Tester", install, "", round.recording, round.score));
        ASSERT_EQ(r.status, 200) << r.body.dump();
    };
    auto showBoard = [&](int rows) {
        game.engine().send(game.engine().find(zorvel::names::GoogleLeaderBord), zorvel::msg::ShowLeaderBoard);
        DrawnBoard d;
        EXPECT_TRUE(frameUntil(game, [&] { return (d = drawnBoard(game)).count("Tester") == rows; }, 10))
            << "the board screen did not show the board's " << rows << " rows";
        return d;
    };

    // Ranked first, above another player of the same name: the first row is marked, only it.
    submit(mine, two);
    submit("other-tester-00", one);
    DrawnBoard d = showBoard(2);
    ASSERT_EQ(d.ownBands.size(), 1u);
    EXPECT_TRUE(onBand(d.ownBands[0], "1"));
    EXPECT_TRUE(onBand(d.ownBands[0], "Tester"));
    EXPECT_TRUE(onBand(d.ownBands[0], "2"));  // its score
    for (const auto& l : d.lines) {
        if (l.text != "Tester") continue;
        EXPECT_EQ(l.bold, std::abs(l.y - d.ownBands[0][0].y) < 0.01f) << "another row's name is bold";
    }
    game.engine().frame(1.0 / 60);
    app::Hands(game.engine(), 60).key("Escape");
    ASSERT_FALSE(online->onlineBoardShown());

    // Ten others above it: no row shown is the player's, the rank line under them is.
    for (int k = 1; k <= 10; ++k) submit("other-tester-" + std::to_string(k < 10 ? 0 : 1) + std::to_string(k % 10), three);
    ASSERT_EQ(get(c, "/v1/boards/main/installs/" + mine).body.value("rank", 0), 11);
    d = showBoard(10);
    ASSERT_EQ(d.ownBands.size(), 1u) << "a row of another player is marked";
    ASSERT_EQ(d.ownBands[0].size(), 1u);
    const std::string rankLine = d.ownBands[0][0].text;
    EXPECT_EQ(rankLine.substr(rankLine.size() - 3), " 11") << rankLine;
    for (const auto& l : d.lines) {
        if (l.text != "Tester") continue;
        EXPECT_FALSE(l.bold);
    }
}

}  // namespace
