// The fish selection in a real window under Xvfb, driven by real X input
// (xdotool): a click buys a fish, a drag scrolls the roster, and the
// screenshot shows the roster's window with its cards.

#include "tests/xvfb_session.hpp"

namespace {

using namespace testing_window;

class FishSelectionWindow : public XvfbSession {
protected:
    FishSelectionWindow() : XvfbSession("1280x1024x24", true) {}
};

TEST_F(FishSelectionWindow, AClickBuysADragScrollsAndTheRosterShows) {
    const fs::path shot = dir() / "shop.png";
    // Past the loading screen first (no host: its interstitial would cover the roster), then the
    // menu's fish button, clicked; it acts after the buttons' 0.34 s. The first dump says the
    // roster is open; real time passes in a window, and the clicks and the drag land in the long wait after it.
    Game game = startGame("until NastaviDugme\nclick NastaviDugme\nuntil IzborRibicaDugme\nwait 0.1\nclick IzborRibicaDugme\n"
                          "until RibaDugme2 5\nframes 2\ndump\nwait 6\ndump\ninspect KameraZaFishShop\nscreenshot " + shot.string() +
                              "\nframes 1\nquit\n",
                          {"--host", "none"});
    ASSERT_TRUE(game.started());
    const std::string window = gameWindow();
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(game.waitForAnswers(1, 30s)) << "the roster did not open";

    // Fish 2's card, top middle of the roster's first page: a quick click buys it.
    xdotool({"mousemove", "--window", window, "270", "340", "click", "1"});
    std::this_thread::sleep_for(600ms);
    // A drag up the roster, held a while so the roster follows the finger.
    xdotool({"mousemove", "--window", window, "270", "640", "mousedown", "1"});
    for (int y = 600; y >= 360; y -= 40) {
        std::this_thread::sleep_for(60ms);
        xdotool({"mousemove", "--window", window, "270", std::to_string(y)});
    }
    std::this_thread::sleep_for(400ms);
    xdotool({"mouseup", "1"});
    ASSERT_EQ(game.finish(60s), 0) << game.errors();

    const auto answers = game.answers();
    ASSERT_EQ(answers.size(), 3u);
    const auto& store = answers[1]["store"];
    EXPECT_EQ(store["zadnjaKupljenaRibaR2"], 2) << store.dump();
    EXPECT_EQ(store["kojaRibicaIzabrana"], 2);
    EXPECT_EQ(store["pomoci"], 90);
    const float rigY = answers[2]["position"][1];
    EXPECT_LT(rigY, -1.6f) << "the roster scrolled down the list and stays where it was left";
    EXPECT_GT(rigY, -4.0f);

    const Picture pic = Picture::load(shot);
    ASSERT_EQ(pic.w, 540);
    ASSERT_EQ(pic.h, 960);
    auto at = [&](int x, int y) { return pic.at(x, y); };
    // In the roster's band: its pale water and white cards; above and below it, the dark fixed backdrop.
    int pale = 0, card = 0, darkOutside = 0;
    for (int y = 0; y < 960; y += 4)
        for (int x = 0; x < 540; x += 4) {
            const unsigned char* p = at(x, y);
            const bool inBand = y > 960 * 0.2 && y < 960 * 0.8;
            if (inBand && std::abs(p[0] - 0xe3) < 6 && std::abs(p[1] - 0xf1) < 6 && std::abs(p[2] - 0xf8) < 6) ++pale;
            if (inBand && p[0] > 235 && p[1] > 235 && p[2] > 235) ++card;
            if (!inBand && (y < 960 * 0.15 || y > 960 * 0.85) && p[2] > p[0] + 20 && p[0] < 90) ++darkOutside;
        }
    EXPECT_GT(pale, 400) << "the roster's water";
    EXPECT_GT(card, 3000) << "white cards";
    EXPECT_GT(darkOutside, 3000) << "the fixed backdrop around it";
}

}  // namespace
