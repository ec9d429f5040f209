// The game's side of the online board: a headless game whose configuration
// names a board on loopback sends its new best with that round's recording,
// and the board's top 10 and its own board screen show it; a best made while
// the board is down waits in the store, across a relaunch, until it is back.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <fstream>

#include "app/round_check.hpp"
#include "platform/hosts/online_board.hpp"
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

}  // namespace
