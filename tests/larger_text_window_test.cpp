// Larger text in a real window under Xvfb: a configuration file that turns it
// on makes the settings dialog's title a quarter larger than a game without it.

#include <filesystem>
#include <fstream>

#include "tests/xvfb_session.hpp"

namespace {

using namespace testing_window;

class LargerTextWindow : public XvfbSession {};

struct Ink {
    int top = 1 << 30, bottom = -1, left = 1 << 30, right = -1;
    int height() const { return bottom - top + 1; }
    int width() const { return right - left + 1; }
};

// The white letters of the title, on the dark card: 540 x 960, 85.7 pixels a
// world unit, the title at (0.35, 3.9) around pixel (300, 146).
Ink titleInk(const Picture& p) {
    Ink ink;
    for (int y = 100; y < 192; ++y)
        for (int x = 140; x < 470; ++x) {
            const unsigned char* c = p.at(x, y);
            if (c[0] < 200 || c[1] < 200 || c[2] < 200) continue;
            ink = {std::min(ink.top, y), std::max(ink.bottom, y), std::min(ink.left, x), std::max(ink.right, x)};
        }
    return ink;
}

TEST_F(LargerTextWindow, TheOptionInTheConfigurationDrawsTheTitleAQuarterLarger) {
    std::filesystem::create_directories(dir() / "large_data");
    std::ofstream(dir() / "large_data" / "zorvel.conf") << "# the player's own file\nlarger_text = on\n";
    auto script = [&](const char* shot) {
        return "until NastaviDugme\nclick NastaviDugme\nwait 0.5\nsend Dijalozi KojiDijalog 6\nwait 0.6\nscreenshot " +
               (dir() / shot).string() + "\nframes 1\nquit\n";
    };
    // One after the other: a second window would take the focus, and a focus loss pauses.
    for (const char* name : {"plain", "large"}) {
        Game game = startGame(script((std::string(name) + ".png").c_str()), {"--host", "none"}, name);
        ASSERT_TRUE(game.started()) << name;
        ASSERT_EQ(game.finish(90s), 0) << game.errors();
    }

    const Ink a = titleInk(Picture::load(dir() / "plain.png")), b = titleInk(Picture::load(dir() / "large.png"));
    ASSERT_GT(a.width(), 40) << "the title is drawn";
    EXPECT_NEAR(static_cast<double>(b.height()) / a.height(), 1.25, 0.1);
    EXPECT_NEAR(static_cast<double>(b.width()) / a.width(), 1.25, 0.1);
}

}  // namespace
