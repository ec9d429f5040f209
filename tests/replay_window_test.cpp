// A recording replays in a real window under Xvfb as it does headless: a
// menu-started minute of play (a death and a restart in it), recorded
// headless, comes out the same frame by frame both ways.

#include "platform/input/recording.hpp"
#include "tests/binary_run.hpp"
#include "tests/menu_minute.hpp"
#include "tests/xvfb_session.hpp"

namespace {

using namespace testing_window;

class ReplayWindow : public XvfbSession {};

TEST_F(ReplayWindow, MenuStartedMinuteReplaysInAWindowAsItDoesHeadless) {
    const fs::path script = dir() / "minute.txt", recording = dir() / "minute.rec";
    std::ofstream(script) << testing_game::menuMinuteScript();
    // At 20 frames a second the window, paced by its display, replays the minute in about 25 s.
    const auto played = testing_game::runBinary({"--headless", "--fps", "20", "--data-dir", (dir() / "data").string(),
                                                 "--script", script.string(), "--record", recording.string()});
    ASSERT_EQ(played.code, 0) << played.err;
    std::ifstream in(recording);
    std::string error;
    const auto r = platform::Recording::read(in, error);
    ASSERT_TRUE(r) << error;
    ASSERT_GE(r->frames, 60 * 20) << "a minute of game time";
    const std::string matched = "replay matched all " + std::to_string(r->frames) + " frames\n";

    const fs::path out = dir() / "window.out", err = dir() / "window.err";
    Game game(spawnProcess({ZORVEL_BINARY, "--replay", recording.string(), "--data-dir", (dir() / "window").string()},
                           display(), out.string(), -1, err.string()),
              out, err);
    EXPECT_EQ(game.finish(240s), 0) << game.errors();
    std::ifstream f(out);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(f)), {}), matched);

    const auto headless = testing_game::runBinary(
        {"--headless", "--replay", recording.string(), "--data-dir", (dir() / "headless").string()});
    EXPECT_EQ(headless.code, 0);
    EXPECT_EQ(headless.out, matched);
}

}  // namespace
