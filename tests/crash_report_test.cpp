// Crash reports: a fatal signal in the game leaves a report in the data
// folder, and the next launch says so in its log, once.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/child_game.hpp"
#include "tests/services_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using testing_game::TempDir;

// The error_code overloads keep a missing or unreadable folder from throwing: the list just comes
// back empty. `ext` includes its dot and matches only the last extension, so "a.txt.new" counts as
// ".new".
std::vector<fs::path> filesEndingIn(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ext) out.push_back(it->path());
    return out;
}

// A file that cannot be opened reads as "", so `count` on it gives 0.
std::string read(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The search resumes one character past each match's start, so overlapping matches count: "aa" is
// in "aaa" twice.
int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Runs the game headless on `dir` until it has played three frames, then
// `kill`s it with a signal (0: lets it quit). The exit status as waitpid gives it.
int launch(const fs::path& dir, int signal) {
    testing_game::ChildGame game(dir, "launch");
    if (game.pid <= 0) return -1;
    game.send("frames 3\ndump\n");
    EXPECT_FALSE(game.line().empty()) << "the game answered";
    if (signal != 0) game.signal(signal);
    else game.send("quit\n");
    game.closeInput();
    game.waitExit();
    return game.status;
}

TEST(CrashReport, AFatalSignalLeavesAReportAndTheNextLaunchSaysSoOnce) {
    TempDir dir("zorvel-crash");
    const fs::path crashes = dir.path / "crashes";

    const int crashed = launch(dir.path, SIGSEGV);
    ASSERT_TRUE(WIFSIGNALED(crashed)) << "the game still ends by the signal";
    EXPECT_EQ(WTERMSIG(crashed), SIGSEGV);
    auto reports = filesEndingIn(crashes, ".new");
    ASSERT_EQ(reports.size(), 1u);
    const std::string report = read(reports[0]);
    EXPECT_EQ(report.rfind("Zorvel crash report\nsignal: SIGSEGV", 0), 0u) << report;
    EXPECT_NE(report.find("backtrace:"), std::string::npos);
    EXPECT_GT(count(report, "\n"), 4) << "a backtrace of several frames";

    ASSERT_EQ(WEXITSTATUS(launch(dir.path, 0)), 0);
    const std::string said = "The game stopped after a crash last time";
    EXPECT_EQ(count(read(dir.path / "zorvel.log"), said), 1);
    EXPECT_TRUE(filesEndingIn(crashes, ".new").empty()) << "announced reports are renamed";
    EXPECT_EQ(filesEndingIn(crashes, ".txt").size(), 1u) << "and kept";

    ASSERT_EQ(WEXITSTATUS(launch(dir.path, 0)), 0);
    EXPECT_EQ(count(read(dir.path / "zorvel.log"), said), 1) << "said once, not at every launch";
}

TEST(CrashReport, AnUnwritableCrashFolderFailsTheCheckWithAReason) {
    TempDir dir("zorvel-crash-ro");
    // A file where the folder should be: the check cannot make the folder.
    std::ofstream(dir.path / "crashes") << "not a folder";
    platform::Log log;
    log.setEcho(false);
    platform::CrashReporter reporter(log, (dir.path / "crashes").string());
    auto status = reporter.checkDependencies();
    EXPECT_FALSE(status.available);
    EXPECT_NE(status.text.find("not writable"), std::string::npos);
}

}  // namespace
