// The real binary in a real window under Xvfb: a tall phone-shaped window is
// letterboxed, and the letterbox follows the window when it is resized.

#include <cmath>
#include <sstream>

#include "scenes/screen_fit.hpp"
#include "tests/xvfb_session.hpp"

namespace {

using namespace testing_window;

// Colour checks on a screenshot.
bool is(const Picture& p, int x, int y, const int c[3], int tolerance = 2) { return Picture::dist(p.at(x, y), c) <= tolerance; }
bool same(const Picture& p, int x, int y, int x2, int y2) {
    const int c[3] = {p.at(x2, y2)[0], p.at(x2, y2)[1], p.at(x2, y2)[2]};
    return is(p, x, y, c, 3);
}

// Big enough for a 1080 x 2400 window and a 1920 x 1080 one.
class ScreenWindow : public XvfbSession {
protected:
    ScreenWindow() : XvfbSession("2048x2560x24") {}
};

TEST_F(ScreenWindow, TallWindowIsLetterboxedAndFollowsAResize) {
    const fs::path tall = dir() / "tall.png", wide = dir() / "wide.png";
    std::ostringstream s;
    // Past the loading screen to the main menu, whose camera carries the tall test.
    s << "until NastaviDugme\nclick NastaviDugme\nuntil SveRibe\nframes 3\nscreenshot " << tall.string() << "\nframes 1\ninspect \"Main Camera\"\n"
      << "resize 1920 1080\nframes 3\nscreenshot " << wide.string() << "\nframes 1\ninspect \"Main Camera\"\nquit\n";
    Game game = startGame(s.str(), {"--host", "none", "--screen", "1080x2400"});
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.finish(90s), 0) << game.errors();

    std::vector<nlohmann::json> cams;
    for (const auto& j : game.answers()) cams.push_back(j["components"][0]["fields"]);
    ASSERT_EQ(cams.size(), 2u);
    EXPECT_NEAR(cams[0]["rect"][1].get<double>(), 0.1, 1e-6);
    EXPECT_NEAR(cams[0]["rect"][3].get<double>(), 0.8, 1e-6);
    EXPECT_EQ(cams[1]["rect"], nlohmann::json::parse("[0,0,1,1]"));

    const platform::Color lb = scenes::letterboxColour;
    const int letterbox[3] = {static_cast<int>(std::lround(lb.r * 255)), static_cast<int>(std::lround(lb.g * 255)),
                              static_cast<int>(std::lround(lb.b * 255))};

    // Tall: the band is 1920 pixels from row 240; strips above and below.
    const Picture t = Picture::load(tall);
    ASSERT_EQ(t.w, 1080);
    ASSERT_EQ(t.h, 2400);
    int stripOff = 0;
    for (int y : {0, 100, 238, 2162, 2300, 2399})
        for (int xx = 0; xx < t.w; xx += 9) stripOff += !is(t, xx, y, letterbox);
    EXPECT_EQ(stripOff, 0);
    // Both walls inside the band, told apart from the water between them and from the strips.
    for (int y : {600, 1200, 1800}) {
        for (int xx : {8, 1071}) {
            EXPECT_FALSE(is(t, xx, y, letterbox)) << xx << "," << y;
            EXPECT_FALSE(same(t, xx, y, 540, y)) << xx << "," << y;
        }
        EXPECT_FALSE(is(t, 540, y, letterbox));
    }

    // Wide: the whole window is picture; the playfield stands in the middle,
    // its walls about 275 pixels either side of the centre (96 pixels a unit).
    const Picture w = Picture::load(wide);
    ASSERT_EQ(w.w, 1920);
    ASSERT_EQ(w.h, 1080);
    int boxed = 0;
    for (int y = 0; y < w.h; y += 27)
        for (int xx = 0; xx < w.w; xx += 32) boxed += is(w, xx, y, letterbox);
    EXPECT_EQ(boxed, 0);
    for (int y : {300, 540, 800}) {
        for (int xx : {960 - 300, 960 + 300}) {
            EXPECT_FALSE(same(w, xx, y, 960, y)) << xx << "," << y;
            EXPECT_FALSE(same(w, xx, y, 100, y)) << xx << "," << y;
        }
        EXPECT_TRUE(same(w, 100, y, 1820, y)) << "the water either side";
    }
}

}  // namespace
