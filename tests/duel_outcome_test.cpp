// The outcome of each duel game: death times in whole seconds, the stored
// wins, the survivor stopped and the winner parked at the origin.

#include <limits>

#include "tests/duel_fixture.hpp"

namespace {

using namespace zorvel;
using testing_game::DuelTest;
using testing_game::spyOn;

class DuelOutcomeTest : public DuelTest {
protected:
    void SetUp() override {
        DuelTest::SetUp();
        setUpDuel();
        // The spy goes on after setUpDuel(), which itself sends "KojiDijalog 2". The single
        // message expected in the tests is therefore the one that ends the game.
        dialogs = &spyOn(engine(), names::Dijalozi);
    }
    // Runs frames up to a moment on the real-time clock, and none if it has passed, so the times
    // within a test must rise. The 1e-9 keeps a rounding error in the summed frame times from
    // costing an extra frame.
    void untilRealtime(double t) {
        while (engine().time().realtimeSinceStartup() < t - 1e-9) frames(1);
    }
    void lose(const char* who) {
        send(names::KontrolaPobednikaDuela, std::string_view(who) == "cpu" ? msg::IzgubioCPU : msg::IzgubioIgrac);
    }
    // Both conditions are needed: held still and exactly at the origin. setUpDuel() places the
    // first fish at y -0.5632662, so a fish merely set up does not pass.
    bool parked(platform::Obj fish) {
        auto p = fish->transform().position();
        return fish->get<platform::Rigidbody>()->isKinematic() && p.x == 0 && p.y == 0 && p.z == 0;
    }
    testing_game::MessageSpy* dialogs = nullptr;
};

TEST(DuelClock, DeathTimesGoToTheNearestWholeSecondHalvesToEven) {
    EXPECT_EQ(duel::wholeSeconds(10.4), 10.0f);
    // 12.5 and 13.5 are equally near two seconds and go to the even one, 12 and 14; rounding
    // halves up would give 13 for the first.
    EXPECT_EQ(duel::wholeSeconds(7.6), 8.0f);
    EXPECT_EQ(duel::wholeSeconds(12.5), 12.0f);
    EXPECT_EQ(duel::wholeSeconds(13.5), 14.0f);
    EXPECT_EQ(duel::wholeSeconds(20.45), 20.0f);
}

TEST(DuelWins, CountsSaturateAndANegativeStoredCountReadsAsNone) {
    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_EQ(duel::addWins(2, 1), 3);
    EXPECT_EQ(duel::addWins(kMax, 1), kMax);
    // The negative count is taken as 0 before the addition, so the result is 1 and not -6.
    EXPECT_EQ(duel::addWins(-7, 1), 1);
    EXPECT_EQ(duel::addWins(-7, 0), 0);
}

TEST_F(DuelOutcomeTest, OneLossDecidesTheGameForTheSurvivor) {
    struct Case {
        const char* loser;
        double at;
        float vremePlayer, vremeCPU;
        const char* pobednik;
    };
    // The survivor's time is the loser's plus one: 17.6 rounds to 18, so the other side gets 19.
    // The clock itself would not do, as it reads about 18.15 at the check and would round to 18, a
    // tie.
    const Case cases[] = {{"cpu", 10.4, 11, 10, "igrac"}, {"igrac", 17.6, 18, 19, "cpu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loser);
        nextGame();
        // nextGame() loaded the scene again, so the earlier pointer belongs to the old scene's
        // spy.
        dialogs = &spyOn(engine(), names::Dijalozi);
        // Uneven counts show which side was credited: 1 and 2 become 2 and 2, or 1 and 3.
        store().setInt(keys::BrojPobedaIgrac, 1);
        store().setInt(keys::BrojPobedaCPU, 2);
        untilRealtime(c.at);
        lose(c.loser);
        const bool cpuLost = std::string_view(c.loser) == "cpu";
        auto survivor = engine().find(cpuLost ? names::SveRibe : names::CPURiba);
        EXPECT_FALSE(survivor->get<platform::CapsuleCollider>()->enabled()) << "the survivor can no longer die";
        wait(0.25);
        EXPECT_TRUE(cpuLost ? bool(KontrolaRibe::KrajIgre) : bool(KontrolaCPURibe2Igraca::krajIgre)) << "and is stopped";
        wait(0.3);
        EXPECT_EQ(outcome().vremePlayer, c.vremePlayer);
        EXPECT_EQ(outcome().vremeCPU, c.vremeCPU);
        EXPECT_EQ(outcome().pobednik, c.pobednik);
        EXPECT_EQ(wins(keys::BrojPobedaIgrac), cpuLost ? 2 : 1);
        EXPECT_EQ(wins(keys::BrojPobedaCPU), cpuLost ? 2 : 3);
        EXPECT_TRUE(parked(survivor));
        EXPECT_EQ(dialogs->got, (std::vector<std::string>{"KojiDijalog 2"}));
        if (cpuLost) {
            EXPECT_TRUE(logHas("PObedio Igrac 1"));
        }
    }
}

TEST_F(DuelOutcomeTest, LossesInTheSameWholeSecondAreADrawAndNothingIsStoredOrParked) {
    // 20.3 and 20.45 both round to 20, which makes the draw although the losses are 0.15 s apart.
    untilRealtime(20.3);
    lose("cpu");
    untilRealtime(20.45);
    lose("igrac");
    // Compared in the next frame; the stops that follow rewrite the times to no effect.
    frames(1);
    EXPECT_EQ(outcome().vremeCPU, 20.0f);
    EXPECT_EQ(outcome().vremePlayer, 20.0f);
    EXPECT_EQ(outcome().pobednik, "nereseno");
    wait(0.6);
    // Asks whether the key exists, because reading a count could not tell a stored 0 from nothing
    // stored.
    EXPECT_FALSE(store().has(keys::BrojPobedaIgrac));
    EXPECT_FALSE(store().has(keys::BrojPobedaCPU));
    EXPECT_FALSE(parked(engine().find(names::SveRibe)));
    EXPECT_FALSE(parked(engine().find(names::CPURiba)));
    EXPECT_EQ(dialogs->got, (std::vector<std::string>{"KojiDijalog 2"}));
}

TEST_F(DuelOutcomeTest, LossesInNeighbouringSecondsGoToTheLaterAndParkBoth) {
    // Only 0.1 s apart, but on either side of 20.5: the times become 20 and 21, and the later one
    // wins.
    untilRealtime(20.45);
    lose("cpu");
    untilRealtime(20.55);
    lose("igrac");
    frames(1);
    EXPECT_EQ(outcome().vremeCPU, 20.0f);
    EXPECT_EQ(outcome().vremePlayer, 21.0f);
    EXPECT_EQ(outcome().pobednik, "igrac");
    wait(0.6);
    EXPECT_EQ(wins(keys::BrojPobedaIgrac), 1);
    EXPECT_EQ(wins(keys::BrojPobedaCPU), 0);
    EXPECT_TRUE(parked(engine().find(names::SveRibe)));
    EXPECT_TRUE(parked(engine().find(names::CPURiba)));
    // A repeated loss changes no time and adds no second win.
    lose("cpu");
    // As long as the first win was given to be stored, so a second would show by now.
    wait(0.6);
    EXPECT_EQ(wins(keys::BrojPobedaIgrac), 1);
}

}  // namespace
