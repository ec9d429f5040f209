// The second player's fish: its roster neighbour, its mirrored flight, the
// speed stages it takes from the first player's fish, its contacts and death.

#include <cmath>

#include "duel/duel_fish_numbers.hpp"
#include "duel/duel_keys.hpp"
#include "round/prepreke_levo_desno.hpp"
#include "scenes/level.hpp"
#include "scenes/pilot_geometry.hpp"
#include "tests/duel_fixture.hpp"

namespace {

using namespace zorvel;
using testing_game::DuelTest;

class SecondFishTest : public DuelTest {
protected:
    void contact(std::string_view with) {
        platform::Contact c;
        c.other = engine().find(with);
        ASSERT_TRUE(c.other) << with;
        second().onCollisionEnter(c);
    }
    platform::Vec3 v() { return secondBody().velocity(); }
};

TEST(DuelFishNumbers, TheSecondPlayerFliesTheRosterNeighbour) {
    struct Case {
        int chosen, flown;
    };
    for (Case c : {Case{1, 50}, {50, 1}, {2, 1}, {17, 16}, {35, 34}}) EXPECT_EQ(duel::neighbourFish(c.chosen), c.flown) << c.chosen;
}

TEST_F(SecondFishTest, FliesTheNeighbourOfTheChosenFishWithItsBubblesAndStoresIt) {
    struct Case {
        int chosen, flown, bubble;
    };
    for (Case c : {Case{17, 16, 0}, {35, 34, 2}, {1, 50, 2}}) {
        store().setInt(keys::zadnjaKupljenaRibaR(c.chosen), c.chosen);
        store().setInt(keys::kojaRibicaIzabrana, c.chosen);
        nextGame();
        EXPECT_EQ(second().kojaRibica, c.flown);
        EXPECT_EQ(store().getInt(keys::RibicazaDuel), c.flown);
        EXPECT_TRUE(second().Ribice[static_cast<std::size_t>(c.flown - 1)]->activeSelf());
        EXPECT_EQ(second().kojiMehuric, second().mehurici[static_cast<std::size_t>(c.bubble)]) << c.flown;
    }
    // A fish not owned counts as fish 1, as everywhere the choice is read.
    store().setInt(keys::kojaRibicaIzabrana, 40);
    nextGame();
    EXPECT_EQ(second().kojaRibica, 50);
}

TEST_F(SecondFishTest, WallsTurnItAtTheAnnouncedStage) {
    setUpDuel();
    tapArea(kArea2Y);
    send(names::CPURiba, msg::povecajBrzinu, "treciput");
    send(names::CPURiba, msg::povecajBrzinu, "sestiput");  // not a stage: no change
    EXPECT_FLOAT_EQ(second().povecanje, 0.75f);
    contact(names::levo);
    EXPECT_FLOAT_EQ(v().x, 3.75f);
    EXPECT_FALSE(second().anim->getBool("ribaIgrac2"));
    contact(names::desno);
    EXPECT_FLOAT_EQ(v().x, -3.75f);
    EXPECT_TRUE(second().anim->getBool("ribaIgrac2"));
    EXPECT_TRUE(logHas("DESNI ZID"));
}

TEST_F(SecondFishTest, CeilingReboundsItAndItDiesOnceInItsDeathPose) {
    setUpDuel();
    tapArea(kArea2Y);
    contact(names::levo);  // flying right at 3
    sounds();
    contact("gore");
    EXPECT_FLOAT_EQ(v().x, 6.0f);
    EXPECT_FLOAT_EQ(v().y, -5.6f);
    EXPECT_TRUE(second().gravitacija) << "the dead fish drifts up";
    contact("dole");
    EXPECT_EQ(sounds(), (std::vector<int>{sound::smrt})) << "the loss is reported once";
    EXPECT_TRUE(KontrolaCPURibe2Igraca::krajIgre);
    EXPECT_FALSE(outcome().porukaIzgubioCPU);
    // Fish 50 lies in pose 4 in its own colour, paled; its model is hidden.
    EXPECT_FALSE(second().Ribice[49]->activeSelf());
    EXPECT_TRUE(second().Mrtve[4]->activeSelf());
    EXPECT_GT(second().Mrtve[4]->get<platform::Renderer>()->material().color.r, 0.6f);
    EXPECT_TRUE(second().anim->getBool("smrt1"));

    const platform::Vec3 before = v();
    tapArea(kArea2Y);
    EXPECT_NEAR(v().y, before.y, 1.0f) << "a tap after death does nothing";
}

// The first player's wall touches drive the shared layout and both fish's
// speed stages; nothing of the wall step is lost to the second fish.
TEST_F(SecondFishTest, FirstPlayersWallsLayOutBothWallsAndStepBothSpeeds) {
    withoutObstaclesAndGravity();
    setUpDuel();
    tapArea(kArea1Y);
    second().gravitacija = false;  // holds the second fish level
    fishBody().setVelocity({3, 0, 0});  // and the first, without the reply flap
    fish().progress = 24;
    sounds();
    ASSERT_TRUE(untilWallTouch());
    EXPECT_EQ(fish().progress, 25);
    EXPECT_FLOAT_EQ(second().povecanje, 0.25f);
    auto sounded = sounds();
    EXPECT_NE(std::find(sounded.begin(), sounded.end(), sound::zid), sounded.end()) << "the wall step ran to its end";
    wait(0.45);
    auto& layout = *engine().find("Prepreke")->get<PreprekeLevoDesno>();
    int shown = 0;
    for (int k = 0; k < 11; ++k) shown += PreprekeLevoDesno::prepreke[k];
    EXPECT_EQ(shown, 6) << "score 25 lays out six on both walls";
    EXPECT_TRUE(layout.upaljeno);

    // Both held level: their hops off the walls would carry them into the ceiling.
    auto level = [&] {
        secondBody().setVelocity({v().x, 0, 0});
        fishBody().setVelocity({fishBody().velocity().x, 0, 0});
        return std::abs(v().x) > 3.1f;
    };
    ASSERT_TRUE(until(level, 6)) << "the second fish reaches a wall";
    EXPECT_FLOAT_EQ(std::abs(v().x), 3.25f);
}

// The pilot that flies this fish plans with its fall and flap in the
// turned-over world: they must be the fish's own, as the engine moves it.
TEST_F(SecondFishTest, ThePilotsNumbersAreHowItReallyFlies) {
    withoutObstacles();
    setUpDuel();
    tapArea(kArea2Y);
    frames(10);
    const zorvel::PilotGeometry g = scenes::secondPlayerPilotGeometry();
    ASSERT_TRUE(g.secondPlayer);
    key(duel::kKeyIgrac2);
    EXPECT_NEAR(v().y, -g.flapSpeed, 0.31f) << "a tap pushes it down at the flap speed";
    // A physics step is 0.02 s: 30 frames of 1/60 s are 25 steps of the pull.
    const float before = v().y;
    frames(30);
    EXPECT_NEAR((v().y - before) / 0.5f, -g.gravity, 0.3f) << "its pull lifts it as the pilot's gravity turned over";
}

// A fair duel: a flap lifts the second fish, against its own pull, as far
// as the first fish rises from one against the world's gravity. (The pilot's
// numbers are checked against the real flight above.)
TEST(SecondFishLift, AFlapLiftsItAsFarAsTheFirstFish) {
    auto lift = [](const zorvel::PilotGeometry& g) { return g.flapSpeed * g.flapSpeed / (2 * std::fabs(g.gravity)); };
    EXPECT_NEAR(lift(scenes::secondPlayerPilotGeometry()), lift(scenes::pilotGeometry()), 0.02f);
}

// Both pilots fly the ceiling and the floor where the scene has them (a
// duel's are anchored to the screen's edges, further out than a round's),
// the second turned over: its ceiling is the floor.
TEST_F(SecondFishTest, PilotsFlyTheCeilingAndFloorWhereTheyStand) {
    setUpDuel();
    tapArea(kArea2Y);
    frames(3);
    platform::GameObject* ceiling = engine().findWithTag(zorvel::tags::gore).get();
    platform::GameObject* floor = engine().findWithTag(zorvel::tags::dole).get();
    ASSERT_TRUE(ceiling && floor);
    const float ceilingAt = ceiling->transform().position().y, floorAt = floor->transform().position().y;
    struct Case {
        float ceilingShift, floorShift;
    };
    for (Case c : {Case{0, 0}, {0.5f, -1.2f}, {-0.3f, 0.4f}}) {
        ceiling->transform().setPosition({0, ceilingAt + c.ceilingShift, 0});
        floor->transform().setPosition({0, floorAt + c.floorShift, 0});
        const float half = scenes::level::slabThickness / 2;
        const float top = ceilingAt - half + c.ceilingShift, bottom = floorAt + half + c.floorShift;
        zorvel::Pilot first(scenes::pilotGeometry()), second(scenes::secondPlayerPilotGeometry());
        ASSERT_TRUE(first.flying(engine()) && second.flying(engine())) << c.ceilingShift;
        EXPECT_NEAR(first.ceilingY(), top, 1e-4f) << c.ceilingShift;
        EXPECT_NEAR(first.floorY(), bottom, 1e-4f) << c.floorShift;
        EXPECT_NEAR(second.ceilingY(), -bottom, 1e-4f) << c.floorShift;
        EXPECT_NEAR(second.floorY(), -top, 1e-4f) << c.ceilingShift;
    }
}

}  // namespace
