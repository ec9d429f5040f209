// `zorvel --headless` with no script: the built-in pilot goes through the
// menu as a player taps it and flies a round, and the run sums it up in a
// few lines of text.

#include <gtest/gtest.h>

#include <regex>

#include "tests/binary_run.hpp"
#include "tests/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_game::runBinary;

struct Summary {
    int score = -1, best = -1, coins = -1, walls = -1;
    double seconds = -1;
};

Summary parse(const std::string& out) {
    Summary s;
    std::smatch m;
    if (std::regex_search(out, m, std::regex(R"(\n  score +(\d+) \(best (\d+)\)\n)"))) {
        s.score = std::stoi(m[1]);
        s.best = std::stoi(m[2]);
    }
    if (std::regex_search(out, m, std::regex(R"(\n  coins +(\d+)\n)"))) s.coins = std::stoi(m[1]);
    if (std::regex_search(out, m, std::regex(R"(\n  walls +(\d+)\n)"))) s.walls = std::stoi(m[1]);
    if (std::regex_search(out, m, std::regex(R"(\n  time +([0-9.]+) s\n)"))) s.seconds = std::stod(m[1]);
    return s;
}

// A fresh folder shows the tutorial after Start, the second launch does not:
// the pilot gets its round started either way.
TEST(Demo, BinaryFliesARoundFromTheMenuOnFirstAndLaterLaunches) {
    const testing_game::TempDir temp("zorvel-demo");
    const fs::path dir = temp.path / "data", recording = temp.path / "demo.rec";
    for (const char* launch : {"first launch", "second launch"}) {
        SCOPED_TRACE(launch);
        const auto r = runBinary({"--headless", "--data-dir", dir.string(), "--record", recording.string()});
        ASSERT_EQ(r.code, 0) << r.out << r.err;
        EXPECT_EQ(r.err, "") << "a demo prints no error or log line";
        EXPECT_EQ(r.out.find('{'), std::string::npos) << "a summary, not a dump:\n" << r.out;
        EXPECT_EQ(r.out.rfind("demo round flown by the built-in pilot", 0), 0u) << r.out;
        const Summary s = parse(r.out);
        // The pilot clears dozens of walls at this seed (65 when written); a
        // round that never started or a tap or two would score near nothing.
        EXPECT_GT(s.score, 20) << r.out;
        EXPECT_EQ(s.walls, s.score) << "every wall touch scores";
        EXPECT_GE(s.best, s.score) << "the round's score is saved";
        EXPECT_GE(s.coins, 1) << r.out;
        EXPECT_LE(s.coins, s.walls + 1) << "at most one coin waits after each wall";
        EXPECT_GT(s.seconds, 20.0) << r.out;
        // The pilot's taps are input like a player's: the demo replays exactly.
        const auto replayed = runBinary({"--headless", "--data-dir", dir.string(), "--replay", recording.string()});
        EXPECT_EQ(replayed.code, 0) << replayed.out << replayed.err;
        EXPECT_EQ(replayed.out.rfind("replay matched all ", 0), 0u) << replayed.out;
    }
}

}  // namespace
