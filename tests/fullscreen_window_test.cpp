// F11 on a desktop without a window manager (Xvfb alone): the window covers
// the display and the picture is drawn at the window's real size; F11 again
// brings the window back to its size, and the picture with it.

#include "tests/xvfb_session.hpp"

namespace {

using namespace testing_window;

class FullScreenWindow : public XvfbSession {
protected:
    FullScreenWindow() : XvfbSession("1280x1024x24", true) {}
};

TEST_F(FullScreenWindow, F11CoversTheDisplayAndF11AgainComesBack) {
    const fs::path full = dir() / "full.png", back = dir() / "back.png";
    Game game = startGame("wait 4\nscreenshot " + full.string() + "\nframes 2\nwait 3\nscreenshot " + back.string() +
                              "\nframes 2\nquit\n",
                          {"--host", "none"});
    ASSERT_TRUE(game.started());
    const std::string window = gameWindow();
    ASSERT_FALSE(window.empty());
    std::this_thread::sleep_for(1500ms);
    xdotool({"key", "--window", window, "F11"});
    std::this_thread::sleep_for(500ms);
    const std::string geometry = xdotool({"getwindowgeometry", window});
    std::this_thread::sleep_for(3000ms);
    xdotool({"key", "--window", window, "F11"});
    ASSERT_EQ(game.finish(60s), 0) << game.errors();

    EXPECT_NE(geometry.find("1280x1024"), std::string::npos) << "the window itself covers the display: " << geometry;
    const Picture a = Picture::load(full), b = Picture::load(back);
    EXPECT_EQ(a.w, 1280);
    EXPECT_EQ(a.h, 1024);
    EXPECT_EQ(b.w, 540) << "back to the window's size";
    EXPECT_EQ(b.h, 960);
}

}  // namespace
