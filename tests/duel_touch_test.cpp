// Two players on one screen: touches on their areas, their keys, the first
// touch starting both fish.

#include "duel/duel_keys.hpp"
#include "scenes/duel_fish.hpp"
#include "tests/duel_fixture.hpp"

namespace {

using namespace zorvel;
using platform::TouchPhase;
using testing_game::DuelTest;
using testing_game::FlapRecorder;
using Flaps = std::vector<std::string>;

class DuelTouchTest : public DuelTest {
protected:
    void SetUp() override {
        DuelTest::SetUp();
        withoutObstaclesAndGravity();
        setUpDuel();
    }
    void startBoth() {
        tapArea(kArea1Y);
        FlapRecorder::got.clear();
    }
};

TEST_F(DuelTouchTest, OutsideADuelTheAreasAreHiddenAndNothingFlaps) {
    engine().loadScene(scene::glavna);
    flags::PocetniDijalog::duel = false;
    frames(2);
    engine().find(names::SveRibe)->add<FlapRecorder>();
    tapArea(kArea1Y);
    key(duel::kKeyIgrac1);
    key(duel::kKeyIgrac2);
    EXPECT_TRUE(FlapRecorder::got.empty());
    EXPECT_FALSE(engine().find(names::CPURiba)) << "the second fish stays hidden outside a duel";
}

TEST_F(DuelTouchTest, FirstTouchOnEitherAreaStartsBothFish) {
    struct Case {
        const char* area;
        float y;
        float playerVy;  // the first player's fish: an extra flap only when it was started first
        float secondVy;
    };
    const Case cases[] = {{"first player's", kArea1Y, 5.0f, 0.0f}, {"second player's", kArea2Y, 0.0f, -4.0f / scenes::kSecondFishMass}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        nextGame();
        touchFrame({{0, TouchPhase::Began, c.y}});
        EXPECT_FALSE(fishBody().isKinematic());
        EXPECT_FALSE(secondBody().isKinematic());
        EXPECT_FLOAT_EQ(fishBody().velocity().x, 3.0f);
        EXPECT_FLOAT_EQ(secondBody().velocity().x, -3.0f);
        EXPECT_NEAR(fishBody().velocity().y, c.playerVy, 0.05f);
        // The second fish's pull is off until a release: its speed is the flap's alone.
        EXPECT_NEAR(secondBody().velocity().y, c.secondVy, 0.05f);
        EXPECT_FALSE(fish().prviPutIgramDuel);
        EXPECT_FALSE(second().PrviPutIgram);
    }
}

TEST_F(DuelTouchTest, TouchesInOneFrameFlapInTouchOrder) {
    startBoth();
    recordFlaps();
    touchFrame({{3, TouchPhase::Began, kArea2Y}, {4, TouchPhase::Began, kArea1Y}});
    EXPECT_EQ(FlapRecorder::got, (Flaps{"PokreniRibu", "PokreniIgraca"}));

    FlapRecorder::got.clear();
    touchFrame({{3, TouchPhase::Ended, kArea2Y}, {4, TouchPhase::Ended, kArea1Y}});
    touchFrame({{5, TouchPhase::Began, kArea1Y}, {6, TouchPhase::Began, kArea2Y}});
    EXPECT_EQ(FlapRecorder::got, (Flaps{"PokreniIgraca", "PokreniRibu"}));

    // Two fingers on one area: two flaps. Held, moved or lifted fingers give none.
    FlapRecorder::got.clear();
    touchFrame({{7, TouchPhase::Began, kArea1Y, 100}, {8, TouchPhase::Began, kArea1Y, 400}});
    touchFrame({{7, TouchPhase::Stationary, kArea1Y, 100}, {8, TouchPhase::Moved, kArea2Y, 400}});
    touchFrame({{7, TouchPhase::Ended, kArea1Y, 100}, {8, TouchPhase::Canceled, kArea2Y, 400}});
    EXPECT_EQ(FlapRecorder::got, (Flaps{"PokreniIgraca", "PokreniIgraca"}));
}

TEST_F(DuelTouchTest, EachPlayersKeyFlapsOnlyTheirFish) {
    key(duel::kKeyIgrac2);  // starts both, as a touch on the second area does
    EXPECT_FALSE(fishBody().isKinematic());
    EXPECT_TRUE(second().gravitacija) << "a key is a tap: its release brings the pull back at once";
    recordFlaps();
    tap(270, kArea2Y);
    second().gravitacija = false;  // as while the second player's finger is held
    FlapRecorder::got.clear();
    key(duel::kKeyIgrac1);
    EXPECT_EQ(FlapRecorder::got, (Flaps{"PokreniIgraca"}));
    EXPECT_TRUE(second().gravitacija) << "the first player's tap lifts a finger too";
    FlapRecorder::got.clear();
    key(duel::kKeyIgrac2);
    EXPECT_EQ(FlapRecorder::got, (Flaps{"PokreniRibu"}));
    EXPECT_TRUE(second().gravitacija) << "a key tap lifts its finger at once: the pull comes back";
    FlapRecorder::got.clear();
    key("Space");
    EXPECT_TRUE(FlapRecorder::got.empty()) << "Space is the single player's flap";
}

TEST_F(DuelTouchTest, AMousePressIsOneFingerAndItsReleaseBringsThePullBack) {
    startBoth();
    recordFlaps();
    tap(270, kArea2Y);
    EXPECT_EQ(FlapRecorder::got, (Flaps{"PokreniRibu"}));
    EXPECT_TRUE(second().gravitacija);

    // Held down, the pull stays off: the fish keeps the flap's speed.
    platform::InputFrame press;
    press.pointerPressed = true;
    press.pointerPosition = platform::Vec2{270, kArea2Y};
    engine().frame(kFrame, press);
    EXPECT_FALSE(second().gravitacija);
    const float vy = secondBody().velocity().y;
    frames(3);
    EXPECT_NEAR(secondBody().velocity().y, vy, 1e-4f);
    platform::InputFrame release;
    release.pointerReleased = true;
    engine().frame(kFrame, release);
    frames(6);
    EXPECT_GT(secondBody().velocity().y, vy + 0.5f) << "pulled up again";
}

}  // namespace
