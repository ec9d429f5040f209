// The loading screen: its 300 waits, the continue button through its own
// camera, its own sound, and the main scene 0.2 s after the continue.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/click_target.hpp"
#include "foundation/store_keys.hpp"
#include "game_fixture.hpp"
#include "menus/loader.hpp"

namespace {

using namespace testing_game;

// Each test calls start() first, because nothing exists to drive until then. The helpers then go
// one frame at a time, so a test decides exactly which frame carries a press or a release.
class LoaderTest : public GameTest {
protected:
    // Left empty so that the base fixture's own set-up does not run; start() builds the session
    // with the loading screen on.
    void SetUp() override {}
    // Sets the step that frame() uses and replaces any earlier session, so one test can run at
    // several frame rates.
    void start(int fps = 60) {
        fps_ = fps;
        app::SessionConfig c;
        c.echoLog = false;
        c.loadingScreen = true;
        session = std::make_unique<app::GameSession>(c);
    }
    void frame(const platform::InputFrame& in = {}) { engine().frame(1.0 / fps_, in); }
    bool buttonShown() {
        platform::Obj b = engine().find(zorvel::Loader::kNastavi);
        return static_cast<bool>(b);
    }
    // Turns a button's name into the window point to click. It throws with the reason when there
    // is no such point, which ends the test there instead of clicking at a meaningless place.
    platform::Vec2 at(const std::string& name) {
        auto t = app::clickTarget(engine(), name);
        if (!t.window) throw std::runtime_error(t.why);
        return *t.window;
    }
    // Sends the press alone in its own frame; with release() after it, a click spans two frames.
    void press(platform::Vec2 p) {
        platform::InputFrame f;
        f.pointerPressed = true;
        f.pointerPosition = p;
        frame(f);
    }
    void release(platform::Vec2 p) {
        platform::InputFrame f;
        f.pointerReleased = true;
        f.pointerPosition = p;
        frame(f);
    }
    // Gives up silently after 2000 frames, so a button that never comes cannot hang the run.
    void untilButton() {
        for (int i = 0; i < 2000 && !buttonShown(); ++i) frame();
    }
    // Takes the clip names and empties the list, so each call returns what was played since the
    // last one.
    std::vector<std::string> played() { return engine().audio().takePlayed(); }
    int fps_ = 60;
};

TEST_F(LoaderTest, TheContinueButtonShowsAfterThreeHundredWaits) {
    // The waits go by frames, not seconds: the frame count must be the same at both rates while
    // the time doubles.
    for (int fps : {60, 30}) {
        start(fps);
        int frames = 0;
        while (!buttonShown() && frames < 2000) {
            frame();
            ++frames;
        }
        EXPECT_FALSE(engine().find("LoaderCeo")) << "the indicator goes when the button comes";
        // One wait a frame at least: 300 frames and the first.
        EXPECT_NEAR(frames, 301, 1) << fps << " fps";
        // The tolerance leaves room for the extra first frame: 301 frames at 30 fps are 10.033 s.
        EXPECT_NEAR(engine().time().time(), 300.0 / fps, 0.05) << "about 5 s at 60 fps, 10 s at 30";
    }
}

TEST_F(LoaderTest, ContinuePlaysItsOwnSoundEvenWithSoundOffAndLoadsTheMainScene) {
    start();
    store().setText(zorvel::keys::zvuk, zorvel::keys::value::zvukIskljucen);
    zorvel::flags::prvascena::ukljmuz = false;
    untilButton();
    // Drops whatever played before the click, so the later check sees the click's clips alone.
    played();
    const platform::Vec2 p = at("NastaviDugme");
    press(p);
    // sounds() holds the numbers asked for, played() the clips that reached the audio; a request
    // is recorded even with sound off.
    EXPECT_EQ(sounds(), std::vector<int>{2}) << "the press asks for the click";
    release(p);
    EXPECT_EQ(played(), std::vector<std::string>{"nastavi"}) << "its own sound only: the click is switched off";
    int prikazi = 0;
    for (auto& c : session->host().calls()) prikazi += c.method == "PrikaziReklame";
    EXPECT_EQ(prikazi, 1);
    // Straight after the release the scene has not changed yet; the 0.25 s wait then outlasts the
    // 0.2 s delay.
    EXPECT_EQ(engine().sceneName(), "prvascena");
    wait(0.25);
    EXPECT_EQ(engine().sceneName(), "glavna");
    EXPECT_TRUE(engine().find(zorvel::names::Komunikacija)) << "the bridge came along";
}

TEST_F(LoaderTest, PressesThatAreNotAClickOnContinueDoNothing) {
    start();
    untilButton();
    const platform::Vec2 button = at("NastaviDugme");
    const platform::Vec2 empty{270, 60};

    press(empty);
    release(empty);
    EXPECT_TRUE(logHas("MouseDown ")) << "an empty name is logged as it is";

    // A click needs both its press and its release on the button, so each half is tried alone.
    press(button);
    release(empty);  // slid off
    press(empty);
    release(button);  // slid on
    // Press and release in one frame off the button: still no click.
    platform::InputFrame both;
    both.pointerPressed = both.pointerReleased = true;
    both.pointerPosition = empty;
    frame(both);
    // Longer than the 0.2 s delay, so a load started by mistake would show.
    wait(0.5);
    EXPECT_EQ(engine().sceneName(), "prvascena");
    EXPECT_TRUE(session->host().calls().size() == 1) << "only the start-up call";
}

// Touchpad tap-to-click and `xdotool click` send the press and the release in
// one burst; a player who sees nothing happen taps again.
TEST_F(LoaderTest, AQuickClickContinuesAndRepeatedTapsStartTheGameOnce) {
    start();
    untilButton();
    played();
    const platform::Vec2 button = at("NastaviDugme");
    platform::InputFrame both;
    both.pointerPressed = both.pointerReleased = true;
    both.pointerPosition = button;
    frame(both);
    const auto nastavi = [&] {
        auto p = played();
        return std::count(p.begin(), p.end(), "nastavi");
    };
    EXPECT_EQ(nastavi(), 1) << "a press and a release in one frame click";
    frame();
    // Only four frames follow the first click, about 0.07 s at 60 fps, so these taps land inside
    // the 0.2 s delay.
    frame(both);  // two more taps before the main scene has loaded
    press(button);
    release(button);
    EXPECT_EQ(nastavi(), 0) << "later taps only animate";
    EXPECT_EQ(sounds(), (std::vector<int>{2, 2, 2})) << "each press still clicks";
    wait(0.5);
    EXPECT_EQ(engine().sceneName(), "glavna");
    int prikazi = 0;
    for (auto& c : session->host().calls()) prikazi += c.method == "PrikaziReklame";
    EXPECT_EQ(prikazi, 1) << "one interstitial request";
    // Gives a second load, had a later tap started one, time to raise the count.
    wait(1);
    EXPECT_EQ(store().getInt(zorvel::keys::sesije), 1) << "one main-scene load counted";
}

}  // namespace
