// The built-in pilot flies seeded rounds well; the simulator that plays them,
// and duels, in worker processes gives the same games whatever the number of
// workers.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "app/simulate.hpp"
#include "foundation/names.hpp"
#include "round/pilot.hpp"
#include "scenes/pilot_geometry.hpp"
#include "tests/game_fixture.hpp"

namespace {

using testing_game::GameTest;

class PilotTest : public GameTest {
protected:
    // Plays until the round ends or `seconds` pass; returns the score.
    int play(double seconds, const std::function<void()>& afterEachFrame = {}) {
        zorvel::Pilot pilot(scenes::pilotGeometry());
        startRound();
        const double end = engine().time().time() + seconds;
        while (!zorvel::KontrolaRibe::KrajIgre && engine().time().time() < end) {
            platform::InputFrame in;
            if (pilot.decide(engine())) {
                in.pointerPressed = true;
                in.pointerPosition = platform::Vec2{270, 480};
            }
            engine().frame(kFrame, in);
            if (afterEachFrame) afterEachFrame();
        }
        return fish().progress;
    }
};

TEST_F(PilotTest, SeededRoundReachesTheFastBands) {
    launch(7);
    EXPECT_GT(play(240), 25);
}

// The pilot finds each spike's slot and wall once per scene: spikes only
// slide in and out of their wall, so neither may change during a round.
TEST_F(PilotTest, SpikesKeepTheirHeightAndWallThroughARound) {
    launch(7);
    const auto spikes = engine().findAllWithTag(zorvel::tags::prepreka);
    ASSERT_EQ(spikes.size(), 20u);
    std::vector<platform::Vec3> start;
    for (auto& s : spikes) start.push_back(s->transform().position());
    int slid = 0, wrong = 0;
    play(40, [&] {
        for (std::size_t i = 0; i < spikes.size(); ++i) {
            const platform::Vec3 p = spikes[i]->transform().position();
            slid += p.x != start[i].x;
            wrong += p.y != start[i].y || (p.x > 0) != (start[i].x > 0);
        }
    });
    EXPECT_GT(slid, 0) << "spikes came out during the round";
    EXPECT_EQ(wrong, 0);
}

TEST(Simulator, PilotScoresAboveFiftyInMostSeededRounds) {
    app::SimulateOptions o;
    o.rounds = 100;
    o.seed = 2;
    o.jobs = 4;
    o.maxSeconds = 600;
    const auto results = app::playRounds(o);
    ASSERT_EQ(results.size(), 100u);
    int above = 0;
    for (auto& r : results) above += r.score > 50;
    // Measured: about 90 of 100 at this seed; most means more than 60 here.
    EXPECT_GT(above, 60);
}

TEST(Simulator, SameCsvWhateverTheNumberOfWorkers) {
    app::SimulateOptions o;
    o.rounds = 200;
    o.seed = 11;
    o.maxSeconds = 12;  // short rounds keep the test quick; the games are still whole up to there
    auto csvWith = [&](int jobs) {
        o.jobs = jobs;
        std::ostringstream s;
        app::writeCsv(app::playRounds(o), s);
        return s.str();
    };
    const std::string one = csvWith(1);
    EXPECT_EQ(one, csvWith(8));
    EXPECT_NE(one.find("\n199,"), std::string::npos);
}

std::string duelCsv(const app::SimulateOptions& o) {
    std::ostringstream s;
    app::writeDuelCsv(app::playDuels(o), s);
    return s.str();
}

TEST(Simulator, SameDuelCsvWhateverTheNumberOfWorkers) {
    for (auto opponent : {app::DuelOpponent::Computer, app::DuelOpponent::Pilot}) {
        app::SimulateOptions o;
        o.duels = opponent == app::DuelOpponent::Computer ? 16 : 4;
        o.opponent = opponent;
        o.seed = 3;
        o.maxSeconds = 60;  // pilots against each other can fly for minutes; cut-offs are reproducible too
        o.jobs = 1;
        const std::string one = duelCsv(o);
        o.jobs = 4;
        EXPECT_EQ(one, duelCsv(o));
        EXPECT_GE(std::count(one.begin(), one.end(), '\n'), o.duels + 1) << "a row a game:\n" << one;
    }
}

// Duels against the computer fish are played from the menu to three wins,
// and every game's result adds up to the duel's.
TEST(Simulator, DuelsAgainstTheComputerEndAtThreeWinsAndThePilotWinsMost) {
    app::SimulateOptions o;
    o.duels = 40;
    o.seed = 3;
    o.jobs = 4;
    o.maxSeconds = 300;
    const auto duels = app::playDuels(o);
    ASSERT_EQ(duels.size(), 40u);
    int pilot = 0;
    for (auto& d : duels) {
        SCOPED_TRACE("duel " + std::to_string(d.index));
        EXPECT_EQ(d.error, "");
        int won = 0, lost = 0;
        for (auto& g : d.games) {
            won += g.winner == "pilot";
            lost += g.winner == "second";
            EXPECT_GT(g.seconds, 0.5);
            if (g.winner != "draw") {
                EXPECT_FALSE(g.cause.empty()) << "the loser hit something";
            }
        }
        EXPECT_EQ(won, d.pilotWins);
        EXPECT_EQ(lost, d.secondWins);
        EXPECT_EQ(std::max(won, lost), 3) << "a duel ends at three wins";
        EXPECT_LT(std::min(won, lost), 3);
        EXPECT_EQ(d.winner, won == 3 ? "pilot" : "second");
        pilot += d.winner == "pilot";
    }
    // Measured: the pilot took all 40 when written; the computer fish is
    // tuned to beat about half of simple players, not a pilot that sees the spikes.
    EXPECT_GE(pilot, 32);
    std::ostringstream summary;
    app::writeDuelSummary(duels, o, 1.0, summary);
    EXPECT_NE(summary.str().find("duels     pilot " + std::to_string(pilot * 100 / 40)), std::string::npos) << summary.str();
}

TEST(Simulator, GameSeedsDifferAndRepeat) {
    EXPECT_EQ(app::gameSeed(1, 5), app::gameSeed(1, 5));
    EXPECT_NE(app::gameSeed(1, 5), app::gameSeed(1, 6));
    EXPECT_NE(app::gameSeed(1, 5), app::gameSeed(2, 5));
}

TEST(Simulator, RefusesBadArguments) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const std::vector<Case> cases = {
        {{}, "simulate needs --rounds N or --duels N"},
        {{"--rounds", "0"}, "--rounds takes a count"},
        {{"--rounds", "x"}, "--rounds takes a count"},
        {{"--rounds", "5", "--jobs", "-1"}, "--jobs takes a count"},
        {{"--rounds", "5", "--frobnicate"}, "unknown simulate option --frobnicate"},
        {{"--rounds"}, "--rounds needs a value"},
        {{"--rounds", "5", "--duels", "5"}, "not both"},
        {{"--duels", "0"}, "--duels takes a count"},
        {{"--duels", "5", "--opponent", "human"}, "--opponent takes computer or pilot"},
        {{"--rounds", "5", "--opponent", "pilot"}, "--opponent is for --duels"},
    };
    for (auto& c : cases) {
        std::vector<char*> argv;
        auto args = c.args;
        for (auto& a : args) argv.push_back(a.data());
        std::string error;
        EXPECT_FALSE(app::parseSimulate(static_cast<int>(argv.size()), argv.data(), error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
