// Coins and the saving of a round's coins and scores.

#include <limits>

#include "foundation/store_keys.hpp"
#include "tests/game_fixture.hpp"

namespace {

using namespace zorvel;
using testing_game::GameTest;
using testing_game::spyOn;

// Without obstacles and gravity the fish keeps its height and its speed between walls, so the time
// and place of each touch depend on the walls alone.
class CoinsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        withoutObstacles();
        withoutGravity();
    }
    platform::Obj coin() { return engine().find(names::PomocClone); }
    // Puts the fish on a spot and stops it there, so that it stays in the overlap; the two frames
    // give physics time to report the contact and the game time to act on it.
    void flyInto(platform::Vec3 at) {
        engine().find(names::SveRibe)->transform().setPosition(at);
        fishBody().setVelocity({0, 0, 0});
        frames(2);
    }
    // Ends the round directly, without a collision, so that a test controls the score and coins
    // being saved.
    void die() {
        fish().Krajigre();
        frames(1);
    }
};

TEST_F(CoinsTest, CoinComesInTheHalfAheadAfterAWallAndNotWhileOneIsInPlay) {
    startRound();
    ASSERT_TRUE(untilWallTouch());  // the right wall: the coin goes left
    // The touch happened in a physics step up to two steps before this frame.
    wait(0.25);
    // At least 0.25 s and at most two physics steps more have passed, still under 0.3 s; the next
    // wait brings the total to 0.31 s or more.
    EXPECT_FALSE(coin()) << "0.3 s after the touch, not before";
    wait(0.06);
    ASSERT_TRUE(coin());
    platform::Vec3 at = coin()->transform().position();
    EXPECT_GE(at.x, -2.5f);
    EXPECT_LE(at.x, -1.5f);
    EXPECT_GE(at.y, -2.5f);
    EXPECT_LE(at.y, 3.5f);
    EXPECT_EQ(fish().zadnjaPozNovcica, at);

    // Sends the fish left from x = -1, 1.5 above or below the coin, so it reaches the wall without
    // picking the coin up.
    fishBody().setVelocity({-3, 0, 0});
    engine().find(names::SveRibe)->transform().setPosition({-1.0f, at.y > 0 ? at.y - 1.5f : at.y + 1.5f, 0});
    ASSERT_TRUE(untilWallTouch());  // misses the coin; the next wall makes none while it stays
    wait(0.5);
    int coins = 0;
    // Counts objects by name, since a lookup by name would return one coin and hide a second.
    engine().forEachObject([&](platform::GameObject& o) { coins += o.name() == names::PomocClone; });
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(coin()->transform().position(), at);
}

TEST_F(CoinsTest, PickupFadesCountsShowsTextAndBlocksPickupsForOnePointTwoSeconds) {
    startRound();
    ASSERT_TRUE(untilWallTouch());
    wait(0.35);
    ASSERT_TRUE(coin());
    const platform::Vec3 at = coin()->transform().position();
    sounds();
    flyInto(at);
    EXPECT_EQ(fish().score, 1);
    // False while pickups are blocked; it turns true again when the block runs out.
    EXPECT_FALSE(fish().uzmiNovcic);
    EXPECT_EQ(sounds(), (std::vector<int>{sound::novcic}));
    EXPECT_TRUE(coin()->get<platform::Animation>()->isPlaying()) << "fading";

    // A second coin within the block stays in play.
    platform::Obj second = engine().instantiate(fish().pomoc, {0, 0, 0}, {});
    wait(0.25);
    EXPECT_TRUE(engine().find(names::TekstClone)) << "the text shows where the coin was";
    EXPECT_EQ(engine().find(names::TekstClone)->transform().position(), at);
    flyInto({0, 0, 0});
    EXPECT_EQ(fish().score, 1);
    EXPECT_TRUE(second);
    wait(1.0);
    EXPECT_FALSE(engine().find(names::TekstClone));
    EXPECT_TRUE(fish().uzmiNovcic);
    // A pickup needs the fish to enter the coin. It already sits inside this one, so it has to
    // leave and come back once the block is over.
    flyInto({0, 1.5f, 0});  // out and back in: a new entry
    flyInto({0, 0, 0});
    EXPECT_EQ(fish().score, 2);
}

// The balance is raised to 250 in mid-round. A total of 253 shows it is read at the end; adding to
// the 100 from the start would give 103 and lose the change.
TEST_F(CoinsTest, RoundEndSavesScoresAndAddsCoinsReadAtTheEnd) {
    auto& board = spyOn(engine(), names::GoogleLeaderBord);
    store().setInt(keys::score, 4);
    startRound();
    fish().progress = 5;
    fish().score = 3;
    store().setInt(keys::pomoci, 250);  // changed elsewhere during the round
    die();
    EXPECT_EQ(store().getInt(keys::trenutniSkor), 5);
    EXPECT_EQ(store().getInt(keys::score), 5);
    EXPECT_EQ(store().getInt(keys::pomoci), 253);
    EXPECT_EQ(board.got, (std::vector<std::string>{"PublishScore 5"}));
}

// In the first case no best is stored and the round scores 0: 0 does not beat the default 0, so
// the key is not even created.
TEST_F(CoinsTest, EqualOrLowerScoresLeaveTheBestAlone) {
    struct Case {
        bool bestStored;
        int best;
        int round;
    } cases[] = {{false, 0, 0}, {true, 7, 7}, {true, 7, 3}};
    for (auto c : cases) {
        // A fresh game for each case keeps one case's saved scores and spy out of the next.
        launch();
        auto& board = spyOn(engine(), names::GoogleLeaderBord);
        if (c.bestStored) store().setInt(keys::score, c.best);
        startRound();
        fish().progress = c.round;
        die();
        EXPECT_EQ(store().getInt(keys::trenutniSkor), c.round);
        EXPECT_EQ(store().has(keys::score), c.bestStored);
        EXPECT_EQ(store().getInt(keys::score), c.best);
        EXPECT_TRUE(board.got.empty());
    }
}

TEST_F(CoinsTest, BalanceSaturatesInsteadOfWrapping) {
    // One below the limit plus 3 coins would wrap to a negative number.
    store().setInt(keys::pomoci, std::numeric_limits<std::int32_t>::max() - 1);
    startRound();
    fish().score = 3;
    die();
    EXPECT_EQ(store().getInt(keys::pomoci), std::numeric_limits<std::int32_t>::max());
}

TEST_F(CoinsTest, DuelHasNoCoinsAndSavesNothing) {
    // The flag has to be set before the round is started, because the start and the later coin and
    // saving steps go by it.
    flags::PocetniDijalog::duel = true;
    spyOn(engine(), names::CPURiba);
    spyOn(engine(), names::KontrolaPobednikaDuela);
    send(names::SveRibe, msg::PokreniIgraca);
    ASSERT_TRUE(untilWallTouch());
    wait(0.5);
    EXPECT_FALSE(coin());
    die();
    EXPECT_FALSE(store().has(keys::trenutniSkor));
    EXPECT_FALSE(store().has(keys::score));
    // 100 is the balance the game starts with, so nothing was added.
    EXPECT_EQ(store().getInt(keys::pomoci), 100);
}

}  // namespace

namespace {

// The block lasts 1.2 s from the pickup: checked on both sides of the edge.
TEST_F(CoinsTest, PickupStaysBlockedUntilOnePointTwoSecondsAfterAPickup) {
    startRound();
    ASSERT_TRUE(untilWallTouch());
    wait(0.35);
    ASSERT_TRUE(coin());
    flyInto(coin()->transform().position());
    ASSERT_EQ(fish().score, 1);
    // The pickup fell in one of flyInto's two frames; going back both gives the earliest moment it
    // can have happened.
    const double pickedAt = engine().time().time() - 2 * kFrame;  // flyInto ran two frames
    platform::Obj second = engine().instantiate(fish().pomoc, {0, 0, 0}, {});
    while (engine().time().time() < pickedAt + 1.15) frames(1);
    EXPECT_FALSE(fish().uzmiNovcic) << "still blocked at 1.15 s";
    flyInto({0, 0, 0});
    EXPECT_EQ(fish().score, 1) << "a coin met at 1.15 s is not taken";
    // Moves off the coin while still blocked, so the return after 1.22 s counts as a new entry.
    flyInto({0, 1.5f, 0});
    while (engine().time().time() < pickedAt + 1.22) frames(1);
    EXPECT_TRUE(fish().uzmiNovcic) << "free again by 1.22 s";
    flyInto({0, 0, 0});
    EXPECT_EQ(fish().score, 2);
}

}  // namespace
