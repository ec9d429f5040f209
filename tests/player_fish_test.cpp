// The player's fish, played through the engine: start, taps, walls, death.

#include "foundation/store_keys.hpp"
#include "tests/game_fixture.hpp"

namespace {

using namespace zorvel;
using testing_game::GameTest;
using testing_game::MessageSpy;
using testing_game::spyOn;

// Adds nothing to GameTest; the separate type gives these tests a suite name of their own.
class PlayerFishTest : public GameTest {};

// Covers both sides of the start. Before it the body is kinematic, so neither the tap nor 30
// frames may move it. After it the same body flies right at 3.
TEST_F(PlayerFishTest, RestsFrozenUntilStartedAndTapsBeforeTheStartDoNothing) {
    const auto at = fishPosition();
    tap();
    frames(30);
    EXPECT_EQ(fishPosition(), at);
    EXPECT_TRUE(fishBody().isKinematic());
    EXPECT_TRUE(fish().anim->getBool("Idle"));
    // Empties the list of heard sounds, since the check after the start compares the whole list
    // and expects a single zamah.
    sounds();  // a menu button under the tap may have clicked

    startRound();
    EXPECT_FALSE(fishBody().isKinematic());
    EXPECT_EQ(fishBody().velocity().x, 3.0f);
    EXPECT_TRUE(fish().anim->getBool("pticaLevo"));
    EXPECT_EQ(sounds(), (std::vector<int>{sound::zamah}));
    EXPECT_TRUE(engine().find("progres")) << "the score shows from the start";

    frames(10);
    tap();
    EXPECT_FALSE(fish().anim->getBool("Idle"));
    // The expected climb is 5 less two steps of gravity at 25: 5 - 0.83 = 4.17. The tolerance of
    // 0.5 leaves room for how many steps have run by the time of the check.
    EXPECT_NEAR(fishBody().velocity().y, 5.0f - 25.0f / 60.0f * 2, 0.5f) << "a flap restarts the climb at 5";
    EXPECT_EQ(fishBody().velocity().x, 3.0f);
}

TEST_F(PlayerFishTest, WallTouchScoresTurnsAndHopsByHeight) {
    // The two middle heights bracket the change at -2: -2.02 still gives the hop of 2, -1.98
    // already gives 1. They stay 0.02 away because the height at the touch is not exactly the one
    // set here.
    struct Case {
        float y;
        float hop;
    } cases[] = {{-2.5f, 2.0f}, {-2.02f, 2.0f}, {-1.98f, 1.0f}, {1.0f, 1.0f}};  // the solver moves y by a hair
    for (auto c : cases) {
        // Each height gets a fresh launch, because every case expects the score to be exactly 1
        // after its touch.
        launch();
        withoutObstacles();
        withoutGravity();
        startRound();
        engine().find(names::SveRibe)->transform().setPosition({1.5f, c.y, 0});
        ASSERT_TRUE(untilWallTouch()) << "y " << c.y;
        EXPECT_EQ(fish().progress, 1);
        EXPECT_EQ(fish().ProgressTxt->text(), "1");
        EXPECT_FLOAT_EQ(fishBody().velocity().x, -3.0f);
        EXPECT_FLOAT_EQ(fishBody().velocity().y, c.hop) << "y " << c.y;
        EXPECT_FALSE(fish().anim->getBool("pticaLevo")) << "flies left now";
    }
}

// Starts from a score of 24 instead of flying there. The first touch makes it 25 but still turns
// the fish at the old speed, -3; the second touch turns it right again at 3.25.
TEST_F(PlayerFishTest, SpeedBandTakesEffectOneWallLate) {
    withoutObstacles();
    withoutGravity();
    startRound();
    fish().progress = 24;
    ASSERT_TRUE(untilWallTouch());  // right wall: score 25 picks 3.25 for the flight after next
    EXPECT_EQ(fish().progress, 25);
    EXPECT_FLOAT_EQ(fishBody().velocity().x, -3.0f);
    ASSERT_TRUE(untilWallTouch());
    EXPECT_FLOAT_EQ(fishBody().velocity().x, 3.25f);
}

TEST_F(PlayerFishTest, EveryFifthPointStepsThePaletteOnce) {
    withoutObstacles();
    withoutGravity();
    // The spy has to be in place before the walls are touched, as it records the messages the
    // camera gets and the test compares the full list.
    auto& camera = spyOn(engine(), "Main Camera");
    startRound();
    fish().progress = 3;
    // With gravity off nothing takes a hop's upward speed away, so over several crossings the fish
    // would drift towards the ceiling and die. Only y is cleared; x carries the direction and
    // speed of the flight.
    auto level = [&] { fishBody().setVelocity({fishBody().velocity().x, 0, 0}); };  // no hop build-up
    for (int i = 0; i < 4; ++i) {  // scores 4, 5, 6, 7
        ASSERT_TRUE(untilWallTouch());
        level();
    }
    // Four touches, one message: 4, 6 and 7 must send nothing. Comparing the whole list also
    // catches a second message for 5.
    EXPECT_EQ(camera.got, (std::vector<std::string>{"PromeniBojuPozadine 5"}));
    fish().progress = 9;
    ASSERT_TRUE(untilWallTouch());
    EXPECT_EQ(camera.got.back(), "PromeniBojuPozadine 10");
}

TEST_F(PlayerFishTest, DeathByObstacleKnocksBackThenEndsTheRoundOnce) {
    auto& models = spyOn(engine(), names::KontrolaRibiica);
    withoutGravity();
    startRound();
    // An obstacle stands out of the right wall at the fish's height.
    platform::Obj block = engine().find("preprekaD5");
    block->transform().setLocalPosition({-0.28f, 0, 0});
    // The fish is put level with the block and gravity is off, so it flies straight into it before
    // any wall can score.
    engine().find(names::SveRibe)->transform().setPosition({1.0f, block->transform().position().y, 0});
    ASSERT_TRUE(until([&] { return static_cast<bool>(KontrolaRibe::KrajIgre); }));
    EXPECT_NEAR(fishBody().velocity().x, -6.0f, 0.5f) << "pushed back from the wall ahead";
    EXPECT_NEAR(fishBody().velocity().y, 5.0f, 0.5f);
    EXPECT_TRUE(fish().anim->getBool("smrt"));
    EXPECT_EQ(models.got, (std::vector<std::string>{"UpaliSmrt"}));
    EXPECT_EQ(store().getInt(keys::trenutniSkor), 0);
    auto s = sounds();
    EXPECT_EQ(s.back(), sound::smrt);

    // Taps and walls no longer count; the collider goes 1.5 s later.
    tap();
    EXPECT_NEAR(fishBody().velocity().y, 5.0f, 0.6f);
    wait(1.6);
    EXPECT_FALSE(engine().find(names::SveRibe)->get<platform::CapsuleCollider>()->enabled());
    // Still one message after 1.6 s of further contact, so the death was reported once and not
    // once per touch.
    EXPECT_EQ(models.got.size(), 1u);
}

TEST_F(PlayerFishTest, FloorKicksAfterTheEndCeilingDoesNot) {
    startRound();
    ASSERT_TRUE(until([&] { return static_cast<bool>(KontrolaRibe::KrajIgre); }));
    EXPECT_LT(fishPosition().y, -3.0f) << "no taps: the fish falls to the floor";
    // The flight speed of 3 with a push of -6 added gives -3. The floor also kicks harder than an
    // obstacle does: 7 upwards against 5.
    EXPECT_NEAR(fishBody().velocity().x, 3.0f - 6.0f, 0.01f);
    EXPECT_NEAR(fishBody().velocity().y, 7.0f, 0.5f);

    // The second half needs a new round: if the end flag stayed set from the floor death, the wait
    // below would succeed without the fish reaching the ceiling.
    launch();
    withoutGravity();
    startRound();
    // No sideways speed, so no wall is met on the way; without gravity the climb stays at 6 up to
    // the ceiling.
    fishBody().setVelocity({0, 6, 0});
    ASSERT_TRUE(until([&] { return static_cast<bool>(KontrolaRibe::KrajIgre); }));
    EXPECT_GT(fishPosition().y, 3.5f);
    EXPECT_NEAR(fishBody().velocity().y, 0.0f, 0.5f) << "the ceiling stops the fish and adds no kick";
}

TEST_F(PlayerFishTest, SecondDeadlyContactDoesNotSaveTwice) {
    // Set before the start so that the sum can be followed: 100 in the store and 1 taken in the
    // round make 101 at the first deadly contact. A second save would make 102.
    store().setInt(keys::pomoci, 100);
    startRound();
    fish().score = 1;  // one coin taken this round
    ASSERT_TRUE(until([&] { return static_cast<bool>(KontrolaRibe::KrajIgre); }));
    EXPECT_EQ(store().getInt(keys::pomoci), 101);
    wait(3);  // bounces on the floor, then falls through once the collider is off
    EXPECT_EQ(store().getInt(keys::pomoci), 101);
}

TEST_F(PlayerFishTest, DuelStartStartsBothFishAndTheFirstGetsOneReplyFlap) {
    flags::PocetniDijalog::duel = true;
    auto& opponent = spyOn(engine(), names::CPURiba);
    // Makes the spy answer PokreniRibu as a real opponent would. That answer is the second zamah
    // below and the source of the upward speed of 5.
    opponent.answerStart = true;
    auto& dialogs = spyOn(engine(), names::Dijalozi);
    auto& outcome = spyOn(engine(), names::KontrolaPobednikaDuela);
    sounds();
    send(names::SveRibe, msg::PokreniIgraca);
    EXPECT_EQ(opponent.got, (std::vector<std::string>{"PokreniRibu"}));
    EXPECT_EQ(dialogs.got, (std::vector<std::string>{"KojiDijalog 3"}));
    EXPECT_FLOAT_EQ(fishBody().velocity().x, 3.0f);
    EXPECT_FLOAT_EQ(fishBody().velocity().y, 5.0f) << "the opponent's reply arrives as an ordinary flap";
    EXPECT_EQ(sounds(), (std::vector<int>{sound::zamah, sound::zamah}));

    tap();  // own taps do nothing in a duel
    // Neither the opponent's reply nor the tap clears Idle, so the reply flap does not pass for a
    // tap of the player's own.
    EXPECT_TRUE(fish().anim->getBool("Idle")) << "only a single-player tap clears Idle";

    // Dies once, however many obstacles it meets.
    fish().Krajigre();
    fish().Krajigre();
    EXPECT_EQ(outcome.got, (std::vector<std::string>{"IzgubioIgrac"}));
    // A start message after death must be ignored: the opponent would otherwise be told to start a
    // second time.
    send(names::SveRibe, msg::PokreniIgraca);
    EXPECT_EQ(opponent.got.size(), 1u);
}

// Checks both sides of each change of template: 16 is the last fish with template 0, 17 to 33 use
// template 1, and 34 is the first with template 2.
TEST_F(PlayerFishTest, BubbleTemplateFollowsTheChosenFish) {
    struct Case {
        int fishNumber;
        int templateIndex;
    } cases[] = {{1, 0}, {16, 0}, {17, 1}, {33, 1}, {34, 2}, {50, 2}};
    for (auto c : cases) {
        store().setInt(keys::kojaRibicaIzabrana, c.fishNumber);
        store().setInt(keys::zadnjaKupljenaRibaR(c.fishNumber), c.fishNumber);
        // The message makes the fish read the stored choice again, so all six cases run in one
        // launch.
        send(names::SveRibe, msg::PodesiIzaRibe);
        EXPECT_EQ(fish().kojiMehuric, fish().mehurici[static_cast<std::size_t>(c.templateIndex)]) << c.fishNumber;
    }
}

// The flag emituj goes false while a trail is in the air and true once its last bubble is gone. A
// tap in between still flaps but adds no bubble; the next tap after that begins a new trail.
TEST_F(PlayerFishTest, TrailMakesThreeBubblesAndWaitsForThemToClear) {
    startRound();  // a trail always comes with the start
    auto bubbles = [&] {
        int n = 0;
        // Searching backwards from position 0 can only match at the very start, so this counts
        // names that begin with Mehuric, whatever suffix a copy carries.
        engine().forEachObject([&](platform::GameObject& o) { n += o.name().rfind("Mehuric", 0) == 0; });
        return n;
    };
    EXPECT_EQ(bubbles(), 1);
    wait(0.21);
    EXPECT_EQ(bubbles(), 3);
    EXPECT_FALSE(flags::DestroyEffect::emituj);
    tap();  // within the trail: a flap without bubbles
    EXPECT_EQ(bubbles(), 3);
    ASSERT_TRUE(until([&] { return bubbles() == 0; }, 1.0));
    EXPECT_TRUE(flags::DestroyEffect::emituj);
    tap();
    EXPECT_EQ(bubbles(), 1);
}

}  // namespace
