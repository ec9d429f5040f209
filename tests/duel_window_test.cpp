// A duel in a real window under Xvfb with real X input: the menu's duel
// button, then the first player's key A flaps while the second player lets
// their fish rise into the ceiling; the duel dialog opens with the first
// player's star lit, and the screenshot shows it.

#include "tests/xvfb_session.hpp"

namespace {

using namespace testing_window;

class DuelWindow : public XvfbSession {
protected:
    DuelWindow() : XvfbSession("1280x1024x24", true) {}

    // Where the duel button stands once the menu has laid its row out, in window pixels.
    std::pair<int, int> duelButtonPixel() {
        const fs::path script = dir() / "where.txt", out = dir() / "where.out";
        std::ofstream(script) << "until NastaviDugme\nclick NastaviDugme\nwait 0.3\nframes 5\ninspect DuelDugme\nquit\n";
        Child probe(spawnProcess({ZORVEL_BINARY, "--headless", "--script", script.string(), "--data-dir", (dir() / "probe").string()}, "",
                                 out.string()),
                    out);
        EXPECT_EQ(probe.finish(30s), 0);
        auto a = probe.answers();
        if (a.empty()) return {-1, -1};
        // The main camera: 5.6 units above and below the middle of a 540 x 960 window.
        const float x = a[0]["position"][0], y = a[0]["position"][1];
        const float perUnit = 960.0f / (2 * 5.6f);
        return {static_cast<int>(270 + x * perUnit), static_cast<int>(480 - y * perUnit)};
    }
};

TEST_F(DuelWindow, TwoKeysPlayAGameAndTheDuelDialogShowsTheWinnersStar) {
    const auto [bx, by] = duelButtonPixel();
    ASSERT_GE(bx, 0) << "the menu's duel button";
    const fs::path shot = dir() / "duel.png";
    // Real time passes in a window: the click and the keys land in the long wait.
    // Past the loading screen first (no host: its interstitial would cover the menu); the first dump says the menu is up.
    Game game = startGame("until NastaviDugme\nclick NastaviDugme\nwait 0.3\nframes 5\ndump\nwait 7\ndump\nscreenshot " + shot.string() +
                              "\nframes 1\nquit\n",
                          {"--host", "none"});
    ASSERT_TRUE(game.started());
    const std::string window = gameWindow();
    ASSERT_FALSE(window.empty());
    xdotool({"windowfocus", "--sync", window});
    ASSERT_TRUE(game.waitForAnswers(1, 30s)) << "the menu did not come up";
    std::this_thread::sleep_for(200ms);
    xdotool({"mousemove", "--window", window, std::to_string(bx), std::to_string(by), "click", "1"});
    std::this_thread::sleep_for(900ms);  // the click acts 0.34 s later: the duel dialog opens
    // The first player keeps their fish up; the second never taps, so theirs rises into the ceiling.
    for (int i = 0; i < 3; ++i) {
        xdotool({"key", "--window", window, "a"});
        std::this_thread::sleep_for(300ms);
    }
    ASSERT_EQ(game.finish(60s), 0) << game.errors();

    auto a = game.answers();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1]["store"]["BrojPobedaIgrac"], 1) << a[1]["store"].dump();
    EXPECT_EQ(a[1]["store"].value("BrojPobedaCPU", 0), 0);

    const Picture pic = Picture::load(shot);
    ASSERT_EQ(pic.w, 540);
    ASSERT_EQ(pic.h, 960);
    // Lit stars are gold; the first player's row is in the lower half, the second's in the upper.
    auto goldIn = [&](int y0, int y1) {
        int gold = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = 60; x < 480; x += 2) {
                const unsigned char* p = pic.at(x, y);
                if (p[0] > 200 && p[1] > 150 && p[2] < 110) ++gold;
            }
        return gold;
    };
    const int mine = goldIn(630, 740), theirs = goldIn(160, 270);
    EXPECT_GT(mine, 150) << "the first player's star is lit";
    EXPECT_LT(theirs, 20) << "the second player has none";
}

}  // namespace
