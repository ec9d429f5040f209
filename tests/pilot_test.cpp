// The built-in pilot flies seeded rounds well; the simulator that plays them
// in worker processes gives the same games whatever the number of workers.

#include <gtest/gtest.h>

#include <sstream>

#include "app/simulate.hpp"
#include "round/pilot.hpp"
#include "scenes/pilot_geometry.hpp"
#include "tests/game_fixture.hpp"

namespace {

using testing_game::GameTest;

class PilotTest : public GameTest {
protected:
    // Plays until the round ends or `seconds` pass; returns the score.
    int play(double seconds) {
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
        }
        return fish().progress;
    }
};

TEST_F(PilotTest, SeededRoundReachesTheFastBands) {
    launch(7);
    EXPECT_GT(play(240), 25);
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
        {{}, "simulate needs --rounds N"},
        {{"--rounds", "0"}, "--rounds takes a count"},
        {{"--rounds", "x"}, "--rounds takes a count"},
        {{"--rounds", "5", "--jobs", "-1"}, "--jobs takes a count"},
        {{"--rounds", "5", "--frobnicate"}, "unknown simulate option --frobnicate"},
        {{"--rounds"}, "--rounds needs a value"},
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
