// The first player's fish in a duel: knocked round by the other fish between
// the walls, it must still leave whichever wall it reaches next.

#include "tests/duel_fixture.hpp"

namespace {

using namespace zorvel;
using testing_game::DuelTest;

class FirstFishTest : public DuelTest {
protected:
    // Started level, with the second fish parked where it cannot meet the first.
    void startLevel() {
        withoutObstaclesAndGravity();
        setUpDuel();
        tapArea(kArea1Y);
        secondBody().setKinematic(true);
        engine().find(names::CPURiba)->transform().setPosition({0, 3, 0});
        fishBody().setVelocity({3, 0, 0});
    }
    // The next wall touch, with the hop taken out so the fish stays level.
    bool nextWall() {
        const bool touched = untilWallTouch();
        fishBody().setVelocity({fishBody().velocity().x, 0, 0});
        return touched;
    }
};

TEST_F(FirstFishTest, KnockedRoundItTurnsAwayFromTheWallItReachesAndLeavesIt) {
    struct Case {
        const char* what;
        int wallsFirst;   // ordinary wall touches before the knock
        float knockedX;   // its horizontal velocity after the collision
        bool leftWall;    // the wall it then reaches
    } cases[] = {{"knocked round on its first flight, to the right", 0, -3.0f, true},
                 {"knocked round flying left, back to the right wall", 1, 3.0f, false}};
    for (const Case& c : cases) [&] {
        SCOPED_TRACE(c.what);
        launch();
        startLevel();
        for (int i = 0; i < c.wallsFirst; ++i) ASSERT_TRUE(nextWall());
        wait(0.4);  // the collision comes out in the open, off the walls
        const int score = fish().progress;
        fishBody().setVelocity({c.knockedX, 0, 0});

        ASSERT_TRUE(nextWall());
        EXPECT_EQ(fish().progress, score + 1) << "the touch counts, the same wall again or not";
        const float away = c.leftWall ? 1.0f : -1.0f;
        EXPECT_GT(fishBody().velocity().x * away, 2.9f) << "heads off the wall it touched";
        EXPECT_EQ(fish().anim->getBool("pticaLevo"), c.leftWall) << "and looks the way it flies";

        // It leaves that wall and turns again at the other one.
        const float wallX = fishPosition().x;
        wait(0.5);
        EXPECT_GT((fishPosition().x - wallX) * away, 1.0f) << "left the wall";
        ASSERT_TRUE(nextWall());
        EXPECT_EQ(fish().progress, score + 2);
        EXPECT_GT(fishBody().velocity().x * -away, 2.9f) << "turned at the other wall";
        EXPECT_FALSE(KontrolaRibe::KrajIgre);
    }();
}

}  // namespace
