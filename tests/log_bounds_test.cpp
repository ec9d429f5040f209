/*
 * Overfills each store of recent entries (log lines, played clips, host calls, sound numbers) to
 * three times its limit, then checks that between half and all of the limit remains and that the
 * newest entry is last. The two disk tests do the same for files: a log rotated over several
 * launches and a folder of crash reports, both in a temporary directory. Each entry carries its
 * index or a value derived from it, which is how the newest is recognised.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/session.hpp"
#include "foundation/messages.hpp"
#include "foundation/names.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/log.hpp"
#include "platform/services/crash_reporter.hpp"
#include "platform/services/host_activity.hpp"
#include "tests/temp_dir.hpp"

// What is kept for the runner's dumps stays bounded when nobody takes it, as
// in a window played for hours, and the latest entry is always kept.

TEST(Log, LinesNobodyTakesAreBoundedAndTheLatestKept) {
    platform::Log log;
    log.setEcho(false);
    for (int i = 0; i < 3 * static_cast<int>(platform::Log::kRecentLimit); ++i) log.info("line " + std::to_string(i));
    EXPECT_LE(log.recent().size(), platform::Log::kRecentLimit);
    // The lower bound lets old entries go in blocks but fails a store that empties itself almost
    // completely.
    EXPECT_GE(log.recent().size(), platform::Log::kRecentLimit / 2);
    EXPECT_EQ(log.recent().back(), "line " + std::to_string(3 * platform::Log::kRecentLimit - 1));
}

TEST(Audio, SoundsNobodyTakesAreBoundedAndTheLatestKept) {
    platform::SilentAudioDevice silent;
    platform::Audio audio(silent);
    const int n = 3 * static_cast<int>(platform::Audio::kPlayedLimit);
    // The device is silent, yet the clip names are still recorded, and that record is what must
    // stay bounded.
    for (int i = 0; i < n; ++i) audio.play(1, "clip" + std::to_string(i), 1.0f);
    EXPECT_LE(audio.played().size(), platform::Audio::kPlayedLimit);
    EXPECT_GE(audio.played().size(), platform::Audio::kPlayedLimit / 2);
    EXPECT_EQ(audio.played().back(), "clip" + std::to_string(n - 1));
}

TEST(HostActivity, CallsNobodyTakesAreBoundedAndTheLatestKept) {
    platform::RecordingHost host;
    const int n = 3 * static_cast<int>(platform::HostActivity::kCallLimit);
    for (int i = 0; i < n; ++i) host.call(platform::HostMethod{"PrikaziBaner"}, std::to_string(i));
    EXPECT_LE(host.calls().size(), platform::HostActivity::kCallLimit);
    EXPECT_GE(host.calls().size(), platform::HostActivity::kCallLimit / 2);
    EXPECT_EQ(host.calls().back(), (platform::HostCall{"PrikaziBaner", std::to_string(n - 1)}));
}

TEST(GameSession, SoundNumbersNobodyTakesAreBoundedAndTheLatestKept) {
    app::SessionConfig c;
    c.echoLog = false;
    app::GameSession session(c);
    platform::Engine& e = session.engine();
    const int n = 3 * static_cast<int>(app::GameSession::kSoundLimit);
    // The numbers cycle through 1 to 10, so the last one sent is 1 + (n - 1) % 10; with n = 30
    // that would be 10.
    for (int i = 0; i < n; ++i) e.send(e.find(zorvel::names::Zvuci), zorvel::msg::PustiZvuk, 1 + i % 10);
    const std::vector<int> kept = session.takeSounds();
    EXPECT_LE(kept.size(), app::GameSession::kSoundLimit);
    EXPECT_GE(kept.size(), app::GameSession::kSoundLimit / 2);
    // Stops here on an empty list, since back() on it would be undefined.
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), 1 + (n - 1) % 10);
}

// The log file of a long life: the last three logs, none past the limit,
// the latest line in the current one.
TEST(Log, TheLogFileKeepsTheLastThreeLogsEachUnderTheLimit) {
    const testing_game::TempDir temp("zorvel-log-rotation");
    const auto& dir = temp.path;
    const std::string path = (dir / "zorvel.log").string();
    // With its newline this file is already over the limit, so it would fail the size check below
    // if it were still there at the end.
    std::ofstream(path) << std::string(platform::Log::kFileLimit, 'o') << '\n';  // a launch finds it full
    const std::string line(1000, 'x');
    // Runs on across the launches, so all 4500 lines are distinct and the last ends in 4499.
    int written = 0;
    for (int launch = 0; launch < 3; ++launch) {
        // Lives for one turn of the loop, so each log is destroyed before the next opens the same
        // path, and the last one before the files are read.
        platform::Log log;
        log.setEcho(false);
        ASSERT_TRUE(log.openFile(path));
        for (int i = 0; i < 1500; ++i) log.info(line + std::to_string(written++));
    }
    std::size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) {
        ++files;
        EXPECT_LE(std::filesystem::file_size(e.path()), static_cast<std::uintmax_t>(platform::Log::kFileLimit)) << e.path();
    }
    EXPECT_EQ(files, 3u) << "zorvel.log, .1 and .2";
    std::ifstream in(path);
    std::string last, l;
    while (std::getline(in, l)) last = l;
    EXPECT_EQ(last, line + std::to_string(written - 1));
}

TEST(CrashReport, OnlyTheLatestTenReportsAreKept) {
    const testing_game::TempDir temp("zorvel-crash-bound");
    const auto& dir = temp.path;
    // Fourteen old reports, numbered 1700000000010 to 1700000000023; the digits are equally long,
    // so sorting by name also sorts by number.
    for (int i = 0; i < 14; ++i) std::ofstream(dir / ("crash-17000000000" + std::to_string(10 + i) + "-1.txt")) << i;
    // A report still waiting to be announced; it must end up renamed to .txt and count among those
    // kept.
    std::ofstream(dir / "crash-1700000000099-1.new") << "latest";
    platform::Log log;
    log.setEcho(false);
    platform::CrashReporter reporter(log, dir.string());
    reporter.installHandlers = false;
    // Comes after the folder is filled, as this call announces the waiting report and removes the
    // surplus.
    reporter.createDefaultInstance();
    std::vector<std::string> kept;
    for (auto& e : std::filesystem::directory_iterator(dir)) kept.push_back(e.path().filename().string());
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), platform::CrashReporter::kKeptReports);
    // Fifteen reports less the five oldest, 010 to 014, leaves 015 as the first: nine old ones and
    // the new one.
    EXPECT_EQ(kept.front(), "crash-1700000000015-1.txt");
    EXPECT_EQ(kept.back(), "crash-1700000000099-1.txt") << "the one just announced is kept";
}
