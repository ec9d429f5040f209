// `--autopilot`: the window hands each frame's input to the autopilot before
// the engine sees it; here the frames are driven headless through the same
// call. The pilot flies a round started from the menu, and the player's tap
// during the flight takes over for good.

#include "app/autopilot.hpp"
#include "app/click_target.hpp"
#include "foundation/store_keys.hpp"
#include "tests/game_fixture.hpp"

namespace {

using testing_game::GameTest;

class AutopilotTest : public GameTest {
protected:
    // One frame as the window plays it: the player's input, then the autopilot's say.
    bool frame(platform::InputFrame in = {}) {
        autopilot.steer(engine(), in);
        const bool tapped = in.pointerPressed;
        engine().frame(kFrame, in);
        return tapped;
    }
    // The player's tap on a window pixel: a press, and the release the next frame.
    void playerTap(platform::Vec2 at) {
        platform::InputFrame press;
        press.pointerPressed = true;
        press.pointerPosition = at;
        frame(press);
        platform::InputFrame release;
        release.pointerReleased = true;
        release.pointerPosition = at;
        frame(release);
    }
    // Frames for `seconds`; how many of them carried a tap the player did not give.
    int fly(double seconds) {
        int taps = 0;
        const double end = engine().time().time() + seconds;
        while (engine().time().time() < end && !zorvel::KontrolaRibe::KrajIgre) taps += frame() ? 1 : 0;
        return taps;
    }

    app::Autopilot autopilot{true};
};

TEST_F(AutopilotTest, PilotFliesTheRoundThePlayerStartsUntilThePlayerTaps) {
    store().setInt(zorvel::keys::tutorijal, 1);  // Start plays at once, no tutorial
    engine().loadScene(zorvel::scene::glavna);
    frames(2);
    const auto start = app::clickTarget(engine(), "StartDugme").window;
    ASSERT_TRUE(start);
    EXPECT_EQ(fly(1), 0) << "no tap of the pilot's on the menu";
    playerTap(*start);
    EXPECT_TRUE(autopilot.on()) << "a tap on the menu is the player's start, not a takeover";
    ASSERT_TRUE(until([&] { return fishBody().velocity().x != 0; }, 2)) << "the round did not start";

    // 20 s of flight through walls and spikes: the pilot's taps keep the fish alive.
    EXPECT_GT(fly(20), 20);
    EXPECT_FALSE(zorvel::KontrolaRibe::KrajIgre);
    EXPECT_GE(fish().progress, 5);
    EXPECT_FALSE(logHas("takes over"));

    // The player's tap, given while the fish falls, is played as a flap, and the pilot taps no more.
    while (fishBody().velocity().y > -1 && !zorvel::KontrolaRibe::KrajIgre) frame();
    playerTap({270, 480});
    EXPECT_FALSE(autopilot.on());
    EXPECT_TRUE(logHas("autopilot: the player takes over"));
    EXPECT_GT(fishBody().velocity().y, 2) << "the takeover tap flapped";
    EXPECT_EQ(fly(6), 0);
    EXPECT_TRUE(zorvel::KontrolaRibe::KrajIgre) << "left alone, the fish falls";
}

}  // namespace
