// The board's bound on one check's CPU time: workers run below the readers'
// priority under a CPU limit, a check that spins past it is ended and
// refused as too long, and a fresh worker takes the killed one's place.
// The worker here is the pool's own loop around a check that spins
// (tests/helpers/spinning_check_worker.cpp), under a budget of 1 s.

#include <gtest/gtest.h>

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "board/board_server.hpp"
#include "board/check_pool.hpp"
#include "tests/temp_dir.hpp"

namespace {

constexpr int kBudget = 1;

std::unique_ptr<board::CheckPool> spinningPool() {
    return std::make_unique<board::CheckPool>(SPINNING_CHECK_WORKER, 1, 0, kBudget);
}

TEST(BoardCpuCap, AWorkerRunsNicedUnderItsLimitAndASpinningCheckIsEndedAndReplaced) {
    auto pool = spinningPool();
    const app::CheckLimits limits;
    auto probe = [&](const char* what) {
        const auto a = pool->check(what, 0, limits);
        EXPECT_TRUE(a && a->verdict == app::Verdict::Accepted) << what;
        return a ? a->score : -2;
    };
    // The CPU seconds left at a check's start are its budget and at most one more.
    for (int round = 0; round < 2; ++round) {
        const int leftMs = probe("cpu");
        EXPECT_GE(leftMs, kBudget * 1000 - 100) << "no CPU limit on the worker";
        EXPECT_LE(leftMs, kBudget * 1000 + 1000) << "the worker's CPU limit is not its budget";
        EXPECT_GE(probe("nice"), 10) << "the worker runs at the readers' priority";
        EXPECT_EQ(probe("core"), 0);

        const auto spun = pool->check("spin", 7, limits);
        ASSERT_TRUE(spun.has_value());
        EXPECT_EQ(spun->verdict, app::Verdict::TooLong) << "a check past its CPU budget was not stopped";
        EXPECT_GE(spun->seconds, kBudget * 0.9);
        EXPECT_LT(spun->seconds, 10.0);
        // The next round runs on the worker that replaced the killed one.
    }
}

TEST(BoardCpuCap, TheServerRefusesARoundPastTheBudgetAsTooLongAndKeepsNothing) {
    testing_game::TempDir dir;
    board::ServerOptions o;
    o.port = 0;
    o.openSeeds = true;
    o.readers = 2;
    board::BoardServer server(o, board::openStore((dir.path / "board.sqlite").string()), spinningPool());
    const int port = server.bind();
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.run(); });
    struct Stop {
        board::BoardServer& s;
        std::thread& t;
        ~Stop() {
            s.stop();
            t.join();
        }
    } stop{server, serving};

    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(30, 0);
    const nlohmann::json body{{"board", "main"}, {"name", "Spinner"}, {"install", "spinner-install-01"},
                              {"recording", "spin"}, {"score", 5}};
    auto res = c.Post("/v1/scores", body.dump(), "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 416);
    const auto answer = nlohmann::json::parse(res->body, nullptr, false);
    EXPECT_EQ(answer.value("reason", ""), "toolong");
    EXPECT_EQ(answer.value("accepted", true), false);

    auto metrics = c.Get("/metrics");
    ASSERT_TRUE(metrics);
    EXPECT_NE(metrics->body.find("zorvel_board_submissions_total{verdict=\"toolong\"} 1\n"), std::string::npos) << metrics->body;
    auto top = c.Get("/v1/boards/main/top");
    ASSERT_TRUE(top);
    EXPECT_EQ(nlohmann::json::parse(top->body, nullptr, false).value("top", nlohmann::json::array()).size(), 0u);
}

}  // namespace
