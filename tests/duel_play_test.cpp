// Whole duels played headless to three wins: two scripted players on their
// keys and touches, and the computer fish against a simple scripted player,
// whose win share over many seeded duels keeps the computer fish fair.

#include <chrono>

#include "duel/duel_keys.hpp"
#include "duel/protivnik.hpp"
#include "tests/duel_fixture.hpp"

namespace {

using namespace zorvel;
using testing_game::DuelTest;

class DuelPlayTest : public DuelTest {
protected:
    // How each side plays one game.
    enum class Plays { Well, NotAtAll };

    // Holds the first player's fish about the middle: a tap while falling below it.
    bool firstTaps() {
        const auto p = fishPosition();
        return fishBody().velocity().y < 0 && p.y < 0.1f;
    }
    // The mirror for the second player's fish, which a tap pushes down.
    bool secondTaps() {
        const auto p = secondPosition();
        return secondBody().velocity().y > 0 && p.y > 0.6f;
    }

    // One game from its first touch to the dialog's result; returns the result.
    std::string playGame(Plays first, Plays second, bool keepObstaclesAway = true) {
        if (keepObstaclesAway) withoutObstacles();
        tapArea(kArea1Y);
        const bool computer = engine().find(names::CPURiba)->get<KontrolaCPURibe>() != nullptr;
        const double end = engine().time().time() + 120;
        while (!shown("DuelDijalog") && engine().time().time() < end) {
            platform::InputFrame in;
            if (first == Plays::Well && firstTaps()) in.keysDown.push_back(duel::kKeyIgrac1);
            if (!computer && second == Plays::Well && secondTaps()) in.keysDown.push_back(duel::kKeyIgrac2);
            engine().frame(kFrame, in);
        }
        return outcome().pobednik;
    }
    // After a result: the dialog's first second, then a touch carries the duel on, or it has ended.
    bool continueDuel() {
        wait(1.05);
        if (shown("KrajDuelDijalog")) return false;
        platform::InputFrame in;
        in.pointerPressed = true;
        in.pointerPosition = platform::Vec2{270, kArea1Y};
        engine().frame(kFrame, in);
        frames(1);
        afterLoad();
        return true;
    }
    int lit(const std::array<platform::Obj, 3>& stars) {
        int n = 0;
        for (auto& s : stars) n += s->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(DuelPlayTest, TwoPlayersPlayToThreeWinsOnTheirKeysAndTouches) {
    setUpDuel();
    struct Game {
        Plays first, second;
        const char* result;
        int igrac, cpu;
    };
    const Game games[] = {{Plays::Well, Plays::NotAtAll, "igrac", 1, 0},
                          {Plays::NotAtAll, Plays::Well, "cpu", 1, 1},
                          {Plays::Well, Plays::NotAtAll, "igrac", 2, 1},
                          {Plays::NotAtAll, Plays::Well, "cpu", 2, 2},
                          {Plays::Well, Plays::NotAtAll, "igrac", 3, 2}};
    for (std::size_t g = 0; g < std::size(games); ++g) {
        SCOPED_TRACE("game " + std::to_string(g + 1));
        const Game& game = games[g];
        EXPECT_EQ(playGame(game.first, game.second), game.result);
        EXPECT_EQ(wins(keys::BrojPobedaIgrac), game.igrac);
        EXPECT_EQ(wins(keys::BrojPobedaCPU), game.cpu);
        EXPECT_EQ(lit(duelDialog().zvezdiceIgrac1), game.igrac);
        EXPECT_EQ(lit(duelDialog().zvezdiceIgrac2), game.cpu);
        EXPECT_EQ(continueDuel(), g + 1 < std::size(games));
    }
    EXPECT_EQ(hidden("KrajDuelTekst")->get<platform::TextLabel>()->text(), "You Win");
    EXPECT_TRUE(shown("TekstPoraz"));
    EXPECT_FALSE(flags::PocetniDijalog::duel);
    EXPECT_FALSE(logHas("ERROR")) << "a whole duel logs no error";
}

class ComputerDuelTest : public DuelPlayTest {
public:
    // One duel from a fresh set-up; true when the computer fish won it.
    bool computerWinsADuel() {
        store().setInt(keys::BrojPobedaIgrac, 0);
        store().setInt(keys::BrojPobedaCPU, 0);
        nextGame();
        for (int game = 0; game < 15; ++game) {
            const double from = engine().time().time();
            playGame(Plays::Well, Plays::NotAtAll, false);
            gameSeconds += engine().time().time() - from;
            ++games;
            if (!continueDuel()) break;
        }
        return readDuelWins(store()).secondSideWon();
    }
    int games = 0;
    double gameSeconds = 0;
};

TEST_F(ComputerDuelTest, TheComputerFishPlaysAWholeDuel) {
    duel::saveOpponent(store(), duel::Protivnik::Lako);
    computerWinsADuel();
    const DuelWins w = readDuelWins(store());
    EXPECT_TRUE(w.firstPlayerWon() || w.secondSideWon()) << w.igrac << ":" << w.cpu;
    EXPECT_TRUE(shown("KrajDuelDijalog"));
    EXPECT_EQ(hidden("KrajDuelTekst")->get<platform::TextLabel>()->text(), w.firstPlayerWon() ? "You Win" : "You Lose");
    EXPECT_FALSE(logHas("ERROR"));
}

// The balance check: against a player who holds the middle and ignores the
// spikes, the computer fish wins about half the duels (97 of these 200 when
// written). A change that makes it hopeless or unbeatable leaves the band.
TEST_F(ComputerDuelTest, AgainstASimplePlayerTheComputerWinsItsShareOfSeededDuels) {
    constexpr int kDuels = 200;
    int won = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int d = 0; d < kDuels; ++d) {
        launch(static_cast<std::uint32_t>(1000 + d));
        duel::saveOpponent(store(), duel::Protivnik::Lako);
        won += computerWinsADuel() ? 1 : 0;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double share = static_cast<double>(won) / kDuels;
    RecordProperty("computerShare", std::to_string(share));
    std::printf("computer fish won %d of %d duels (%d games, %.1f s of play each) in %.1f s\n", won, kDuels, games,
                gameSeconds / games, seconds);
    EXPECT_GE(share, 0.3);
    EXPECT_LE(share, 0.7);
}

}  // namespace
