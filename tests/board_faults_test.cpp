// The board under faults: a server killed in the middle of a load keeps
// every score it answered "accepted", once; a PostgreSQL server that stops
// and starts again gives 503 meanwhile and the board recovers by itself.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>

#include "board/board_store.hpp"
#include "tests/board_fixture.hpp"
#include "tests/postgres_server.hpp"

namespace {

using namespace board_test;

// Breaks the board in two ways and checks what survives. The first test runs once per database:
// four clients post scores until the server is killed, then the restarted server and the store
// itself are compared with the answers the clients got. The second stops PostgreSQL under a
// running board, expects refusals, and starts it again without touching the board. Both post the
// same recorded round.
class BoardFaults : public BoardDatabaseTest {};

// The round is flown on the first call only and then shared by all the tests here.
const Flown& shortRound() {
    static const Flown round = flyRound(21, 1);
    return round;
}

TEST_P(BoardFaults, AKilledServerKeepsEveryScoreItAcceptedOnce) {
    const Flown& round = shortRound();
    // The four clients can send 4 x 500 = 2000 posts from one address, so the rates are set high.
    BoardProcess server({"--db", db(), "--workers", "2", "--open-seeds", "--install-rate", "1000", "--address-rate", "100000"});
    ASSERT_GT(server.port(), 0) << server.log();

    std::mutex m;
    std::set<std::string> accepted;
    std::atomic<int> sent{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int k = 0; k < 4; ++k)
        clients.emplace_back([&, k] {
            auto c = server.client();
            for (int i = 0; !stop && i < 500; ++i) {
                // Each post has its own install, so every accepted score can be looked up alone
                // afterwards.
                const std::string install = "load-" + std::to_string(k) + "-" + std::to_string(i) + "-xxxx";
                // Counted before the post, so a score stored just before the kill is included even
                // if its answer never arrives.
                ++sent;
                const Reply r = post(c, "/v1/scores", scoreBody("main", "Load", install, "", round.recording, round.score));
                if (r.status == 200 && r.body.value("accepted", false)) {
                    std::lock_guard lock(m);
                    accepted.insert(install);
                }
                if (r.status == 0) return;  // the server is gone
            }
        });
    // Kill it once some scores are in.
    for (int waited = 0; waited < 200; ++waited) {
        {
            std::lock_guard lock(m);
            // The lock ends with the inner block, so clients can add scores during the sleep. 200
            // waits of 50 ms give them about 10 s.
            if (accepted.size() >= 10) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // SIGKILL cannot be caught, so the server gets no chance to finish or flush anything. The
    // clients are told to stop only afterwards, which keeps posts under way at that moment.
    server.kill(SIGKILL);
    stop = true;
    // After the joins no other thread touches the set, so it is read without the lock below.
    for (auto& t : clients) t.join();
    ASSERT_GE(accepted.size(), 10u);

    server.restart();
    ASSERT_GT(server.port(), 0) << server.log();
    auto c = server.client();
    for (const std::string& install : accepted) {
        const Reply r = get(c, "/v1/boards/main/installs/" + install);
        EXPECT_EQ(r.status, 200) << install << " was answered accepted but is not on the board";
        EXPECT_EQ(r.body.value("best", -1), round.score);
    }
    server.kill(SIGTERM);
    const auto store = board::openStore(db());
    const long long kept = store->acceptedCount("main");
    // The count may lie between the two numbers: with 12 accepted answers and 16 posts sent, 14 is
    // fine, as two answers can be lost in the kill.
    EXPECT_GE(kept, static_cast<long long>(accepted.size()));
    EXPECT_LE(kept, sent.load()) << "a score was counted twice";
}

INSTANTIATE_TEST_SUITE_P(Databases, BoardFaults, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST(BoardPostgres, StoppedDatabaseGives503AndTheBoardRecoversByItself) {
    PostgresServer& pg = PostgresServer::shared();
    if (!pg.up()) GTEST_SKIP() << "PostgreSQL tests skipped: " << pg.why();
    const std::string db = pg.newDatabase();
    ASSERT_FALSE(db.empty());
    const Flown& round = shortRound();
    BoardProcess server({"--db", db, "--workers", "1", "--open-seeds"});
    ASSERT_GT(server.port(), 0) << server.log();
    auto c = server.client();
    // Shows the board working before the outage, and leaves a fresh top 10 that has to expire
    // below.
    ASSERT_EQ(get(c, "/v1/boards/main/top").status, 200);

    ASSERT_TRUE(pg.stop());
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // the top 10 answered is kept for a second
    const Reply top = get(c, "/v1/boards/main/top");
    EXPECT_EQ(top.status, 503);
    EXPECT_EQ(top.body.value("reason", ""), "database");
    const Reply score = post(c, "/v1/scores", scoreBody("main", "Ana", "install-pg01", "", round.recording, round.score));
    EXPECT_EQ(score.status, 503);
    EXPECT_FALSE(score.retryAfter.empty());
    EXPECT_EQ(get(c, "/healthz").status, 503);

    ASSERT_TRUE(pg.start());
    bool healthy = false;
    // Up to 100 tries with 100 ms between them, so recovery has about 10 s.
    for (int i = 0; i < 100 && !healthy; ++i) {
        healthy = get(c, "/healthz").status == 200;
        if (!healthy) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(healthy);
    // The same install and recording as the post refused above: it must now be taken, and the
    // single row below shows the refused one left nothing behind.
    EXPECT_EQ(post(c, "/v1/scores", scoreBody("main", "Ana", "install-pg01", "", round.recording, round.score)).status, 200);
    const json rows = get(c, "/v1/boards/main/top").body["top"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["name"], "Ana");
    std::string metrics = c.Get("/metrics")->body;
    EXPECT_EQ(metrics.find("zorvel_board_database_errors_total 0"), std::string::npos);
}

}  // namespace
