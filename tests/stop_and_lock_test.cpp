// How the binary ends: a piped script's lines strictly in order, long runs cut
// short by a signal with the store saved; a second copy on the same data
// folder refused.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include "tests/child_game.hpp"
#include "tests/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_game::ChildGame;

using testing_game::TempDir;

// Reads a value straight from the file, past the game's own store code. "(none)" stands for a file
// that cannot be opened or a key with no row, and an integer comes back as its digits, so a stored
// 50 reads "50".
std::string storedText(const fs::path& db, const std::string& key) {
    sqlite3* h = nullptr;
    std::string out = "(none)";
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return out;
}

// A bot that pipes a whole script at once gets every line in order: a quit
// waiting in the input does not cut the runs before it short.
TEST(Stopping, LinesRunInOrderEvenWithAQuitAlreadyWaiting) {
    TempDir dir("zorvel-stop");
    ChildGame game(dir.path, "order");
    ASSERT_GT(game.pid, 0);
    game.send("frames 100\ndump\nwait 1.5\ndump\nquit\n");
    const std::string first = game.line(), second = game.line();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(nlohmann::json::parse(first)["frame"], 100);
    EXPECT_NEAR(nlohmann::json::parse(second)["time"].get<double>(), nlohmann::json::parse(first)["time"].get<double>() + 1.5,
                1.0 / 60 + 1e-6);
    EXPECT_EQ(game.waitExit(20), 0) << game.stderrText();
}

TEST(Stopping, InterruptAndTerminateQuitAsClosingTheWindowDoes) {
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        TempDir dir("zorvel-stop");
        ChildGame game(dir.path, "signal");
        ASSERT_GT(game.pid, 0);
        game.send("set text probe \"saved\"\nframes 1\ndump\nframes 2147483647\n");
        ASSERT_FALSE(game.line().empty());
        game.signal(sig);
        EXPECT_EQ(game.waitExit(20), 0) << game.stderrText();
        EXPECT_NE(game.stderrText().find(sig == SIGINT ? "stopped by SIGINT" : "stopped by SIGTERM"), std::string::npos);
        EXPECT_EQ(storedText(dir.path / "settings.db", "probe"), "saved");
    }
    // Waiting for a line that never comes is as interruptible.
    TempDir dir("zorvel-stop");
    ChildGame idle(dir.path, "idle");
    idle.send("frames 1\ndump\n");
    ASSERT_FALSE(idle.line().empty());
    idle.signal(SIGTERM);
    EXPECT_EQ(idle.waitExit(20), 0);
    EXPECT_NE(idle.stderrText().find("stopped by SIGTERM"), std::string::npos) << "said as during a run";
}

TEST(Stopping, ASecondCopyOnTheSameFolderIsToldAndLeavesTheFirstAlone) {
    TempDir dir("zorvel-stop");
    ChildGame first(dir.path, "first");
    first.send("set int score 50\nframes 1\ndump\n");
    ASSERT_FALSE(first.line().empty());

    ChildGame second(dir.path, "second");
    second.send("set int score 7\nframes 1\nquit\n");
    EXPECT_EQ(second.waitExit(20), 1);
    EXPECT_NE(second.stderrText().find("another copy of the game is using the data folder"), std::string::npos)
        << second.stderrText();

    first.send("frames 1\nquit\n");
    EXPECT_EQ(first.waitExit(20), 0);
    EXPECT_EQ(storedText(dir.path / "settings.db", "score"), "50");

    ChildGame after(dir.path, "after");  // the lock went with the first copy
    after.send("frames 1\nquit\n");
    EXPECT_EQ(after.waitExit(20), 0) << after.stderrText();
}

// A lock file that cannot be opened (one left root-owned, here a folder in
// its place) cannot keep a second copy out: this one says so and saves nothing.
TEST(Stopping, ALockFileThatCannotBeOpenedIsToldAndNothingIsWritten) {
    TempDir dir("zorvel-stop");
    {
        ChildGame first(dir.path, "first");
        first.send("set int score 50\nframes 1\nquit\n");
        ASSERT_EQ(first.waitExit(20), 0);
    }
    fs::remove(dir.path / "zorvel.lock");
    fs::create_directory(dir.path / "zorvel.lock");

    ChildGame second(dir.path, "second");
    second.send("set int score 7\nframes 1\ndump\nquit\n");
    const std::string dump = second.line();
    EXPECT_EQ(second.waitExit(20), 0);
    EXPECT_NE(second.stderrText().find("zorvel.lock"), std::string::npos) << second.stderrText();
    EXPECT_NE(second.stderrText().find("nothing will be saved"), std::string::npos) << second.stderrText();
    ASSERT_FALSE(dump.empty());
    const auto d = nlohmann::json::parse(dump);
    EXPECT_EQ(d["saved"], false);
    EXPECT_EQ(d["store"]["score"], 7) << "play goes on in memory";
    EXPECT_EQ(storedText(dir.path / "settings.db", "score"), "50") << "the folder is left as it was";
}

}  // namespace
