// Languages chosen in the settings of the real game, in a real window under
// Xvfb: after each choice the main menu's language text is drawn under the
// Start button, in its own script, and nothing else on the menu changes.

#include <cmath>
#include <sstream>

#include "tests/xvfb_session.hpp"

namespace {

using namespace testing_window;

class LanguageWindow : public XvfbSession {};

// The settings' language buttons sit on a grid of three columns; the window is
// 540 x 960 with 85.7 pixels a world unit.
struct Choice {
    const char* word;
    int index;  // position among the buttons, as the dialog lays them out
};

TEST_F(LanguageWindow, SettingsSwitchTheMenusTextThroughFiveScripts) {
    const Choice choices[] = {{"engleski", 0}, {"arapski", 1}, {"tajlandski", 16}, {"ruski", 13}, {"vijetnamski", 18}};
    constexpr float ppu = 960.0f / (2 * 5.6f);
    std::ostringstream s;
    // Past the loading screen and the interstitial its continue brings (closed by its ×).
    s << "until NastaviDugme\nclick NastaviDugme\nwait 0.5\ntap 500 40\nframes 4\n";
    s << "wait 2\n";  // the host's banner has come in by then
    for (const Choice& c : choices) {
        const int col = c.index % 3, line = c.index / 3;
        const int inLine = std::min(3, 19 - line * 3);
        const float x = (static_cast<float>(col) - static_cast<float>(inLine - 1) / 2) * 1.78f;
        const float y = 0.5f + 1.2f - static_cast<float>(line) * 0.74f;
        s << "send Dijalozi KojiDijalog 6\nframes 3\n"
          << "tap " << std::lround(270 + x * ppu) << " " << std::lround(480 - y * ppu) << "\n"
          << "wait 0.6\nscreenshot " << (dir() / (std::string(c.word) + ".png")).string() << "\nframes 1\n";
    }
    s << "quit\n";
    Game game = startGame(s.str());
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.finish(90s), 0) << game.errors();

    // The Start button's caption: a band under the button, inside the walls.
    // Around it, from below the resting fish (which idles) down to the host's
    // banner strip, nothing may change.
    const int bandTop = 672, bandBottom = 726, left = 30, right = 510, aroundTop = 490, aroundBottom = 880;
    const Picture english = Picture::load(dir() / "engleski.png");
    ASSERT_EQ(english.w, 540);
    ASSERT_EQ(english.h, 960);
    std::vector<int> firstInk;
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.word);
        const Picture img = Picture::load(dir() / (std::string(c.word) + ".png"));
        ASSERT_EQ(img.w, english.w);
        int ink = 0, outside = 0, inkLeft = img.w, inkRight = 0;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                const unsigned char* p = img.at(x, y);
                const unsigned char* e = english.at(x, y);
                const bool inBand = y >= bandTop && y < bandBottom && x >= left && x < right;
                if (inBand && p[0] > 200 && p[1] > 200 && p[2] > 200) {
                    ++ink;
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
                if (!inBand && y >= aroundTop && y < aroundBottom && std::max({std::abs(p[0] - e[0]), std::abs(p[1] - e[1]), std::abs(p[2] - e[2])}) > 24) ++outside;
            }
        EXPECT_GT(ink, 150) << "the caption is drawn";
        EXPECT_LT(outside, 20) << "nothing changes around the caption";
        // Centred under the button.
        EXPECT_NEAR((inkLeft + inkRight) / 2.0, 270, 12);
        firstInk.push_back(ink);
    }
    // Each script draws its own word: no two captions alike.
    for (std::size_t a = 0; a < firstInk.size(); ++a)
        for (std::size_t b = a + 1; b < firstInk.size(); ++b) EXPECT_NE(firstInk[a], firstInk[b]) << a << " " << b;
}

}  // namespace
