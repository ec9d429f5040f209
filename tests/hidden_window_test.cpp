// A hidden window plays no frames and pauses the game; shown again, it
// resumes at once. The window is unmapped from outside with xdotool, as a
// desktop hides it, while the script waits in game time.

#include <string>

#include "tests/xvfb_session.hpp"

namespace {

using namespace testing_window;

class HiddenWindow : public XvfbSession {
protected:
    HiddenWindow() : XvfbSession("1280x1024x24", true) {}
};

bool logHas(const nlohmann::json& dump, const std::string& part) {
    for (const auto& l : dump["log"])
        if (l.get<std::string>().find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(HiddenWindow, PausesAndDrawsNothingWhileHiddenThenResumes) {
    // The wait is in game time: it can only end once the window shows again.
    Game game = startGame("until NastaviDugme\nclick NastaviDugme\nwait 0.5\ndump\nwait 3\ndump\nquit\n", {"--host", "none"});
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.waitForAnswers(1, 60s)) << game.errors();
    const auto seen = std::chrono::steady_clock::now();
    const std::string w = gameWindow();
    ASSERT_FALSE(w.empty());
    xdotool({"windowunmap", "--sync", w});
    constexpr auto kAway = 2s;
    std::this_thread::sleep_for(kAway);
    xdotool({"windowmap", "--sync", w});
    ASSERT_EQ(game.finish(90s), 0) << game.errors();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - seen).count();

    const auto answers = game.answers();
    ASSERT_EQ(answers.size(), 2u);
    const auto &before = answers[0], &after = answers[1];
    EXPECT_TRUE(logHas(after, "the game pauses and draws nothing")) << after["log"];
    EXPECT_TRUE(logHas(after, "the game resumes")) << after["log"];
    // Shown again, the game went on to the end of its wait.
    EXPECT_GE(after["time"].get<double>() - before["time"].get<double>(), 3.0 - 1e-6);
    // The game's real time advances by the frames it plays: while hidden it
    // played none, so it fell behind the wall clock by about the time away
    // (frames played through the hidden spell would have kept up with it).
    const double played = after["realtime"].get<double>() - before["realtime"].get<double>();
    EXPECT_LT(played, wall - 0.75 * std::chrono::duration<double>(kAway).count()) << "played " << played << " s of " << wall;
}
