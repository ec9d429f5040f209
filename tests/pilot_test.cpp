// The built-in pilot flies seeded rounds well; the simulator that plays them,
// and duels, in worker processes gives the same games whatever the number of
// workers.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "app/round_probe.hpp"
#include "app/simulate.hpp"
#include "platform/physics/physics.hpp"
#include "foundation/names.hpp"
#include "pilot/pilot.hpp"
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

TEST(Simulator, DuelOptionsNameTheLevelsAndTheFirstPlayer) {
    struct Case {
        std::vector<std::string> args;
        app::DuelOpponent opponent;
        bool human;
    };
    const std::vector<Case> cases = {
        {{"--duels", "5"}, app::DuelOpponent::Computer, false},
        {{"--duels", "5", "--opponent", "computer"}, app::DuelOpponent::Computer, false},
        {{"--duels", "5", "--opponent", "easy", "--first", "human"}, app::DuelOpponent::Computer, true},
        {{"--duels", "5", "--opponent", "normal"}, app::DuelOpponent::Normal, false},
        {{"--duels", "5", "--first", "pilot", "--opponent", "hard"}, app::DuelOpponent::Hard, false},
        {{"--duels", "5", "--opponent", "pilot", "--first", "human"}, app::DuelOpponent::Pilot, true},
    };
    for (auto& c : cases) {
        std::vector<char*> argv;
        auto args = c.args;
        for (auto& a : args) argv.push_back(a.data());
        std::string error;
        const auto o = app::parseSimulate(static_cast<int>(argv.size()), argv.data(), error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->opponent, c.opponent) << args.back();
        EXPECT_EQ(o->human, c.human) << args.back();
    }
}

// The computer's three levels against the human model, in a smaller seeded
// set than the README's figures: each level beats the one below it, and
// none falls out of its range.
TEST(Simulator, ComputerLevelsRankAgainstTheHumanModelInSeededDuels) {
    struct Level {
        app::DuelOpponent who;
        const char* name;
        double least, most;  // share of games the computer wins
    };
    double below = -1;
    // Measured at this seed: easy none, normal 51 %, hard 74 %.
    for (Level l : {Level{app::DuelOpponent::Computer, "easy", 0, 0.1}, {app::DuelOpponent::Normal, "normal", 0.35, 0.65},
                    {app::DuelOpponent::Hard, "hard", 0.6, 0.9}}) {
        app::SimulateOptions o;
        o.duels = 40;
        o.opponent = l.who;
        o.human = true;
        o.seed = 11;
        o.jobs = 4;
        o.maxSeconds = 300;
        int games = 0, won = 0;
        for (auto& d : app::playDuels(o)) {
            EXPECT_EQ(d.error, "") << l.name;
            for (auto& g : d.games) {
                ++games;
                won += g.winner == "second";
            }
        }
        ASSERT_GT(games, 0);
        const double share = static_cast<double>(won) / games;
        EXPECT_GE(share, l.least) << l.name;
        EXPECT_LE(share, l.most) << l.name;
        EXPECT_GT(share, below) << l.name << " beats the level below it";
        below = share;
    }
}

// Pilot against pilot the duel is even: the second fish, flying its
// turned-over world, wins about as many games as the first.
TEST(Simulator, PilotAgainstPilotEachSideWinsAboutHalfTheGames) {
    app::SimulateOptions o;
    o.duels = 40;
    o.opponent = app::DuelOpponent::Pilot;
    o.seed = 11;
    o.jobs = 4;
    o.maxSeconds = 300;
    int games = 0, second = 0;
    for (auto& d : app::playDuels(o)) {
        EXPECT_EQ(d.error, "");
        for (auto& g : d.games) {
            ++games;
            second += g.winner == "second";
        }
    }
    ASSERT_GT(games, 0);
    const double share = static_cast<double>(second) / games;
    EXPECT_GE(share, 0.3) << "the second pilot's share of games";
    EXPECT_LE(share, 0.7) << "the second pilot's share of games";
}

// What ended a game is the first deadly thing the fish touched: a duel's
// second fish, kicked off a spike, drifts up into the ceiling before the
// game is decided, and that is no ceiling death.
class RoundProbeTest : public testing_game::GameTest {};

TEST_F(RoundProbeTest, TheCauseIsTheFirstDeadlyTouchNotTheLast) {
    auto made = [&](const char* name, std::string_view tag) {
        platform::GameObject& o = engine().create(name);
        if (!tag.empty()) o.setTag(std::string(tag));
        return o.handle();
    };
    const platform::Obj wall = made("levo", ""), spike = made("preprekaD7", zorvel::tags::prepreka),
                        ceiling = made("gore", zorvel::tags::gore), floor = made("dole", zorvel::tags::dole);
    struct Case {
        std::vector<platform::Obj> touched;
        const char* cause;
    };
    for (const Case& c : {Case{{wall}, ""}, Case{{wall, spike, ceiling}, "obstacle R7"}, Case{{ceiling, floor}, "ceiling"},
                          Case{{floor, spike}, "floor"}}) {
        app::RoundProbe& probe = engine().create("Riba").add<app::RoundProbe>();
        for (const platform::Obj& o : c.touched) probe.onCollisionEnter(platform::Contact{o, nullptr, {}, {}});
        EXPECT_EQ(probe.cause(), c.cause);
    }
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
        {{"--duels", "5", "--opponent", "human"}, "--opponent takes easy, normal, hard or pilot"},
        {{"--rounds", "5", "--opponent", "pilot"}, "--opponent is for --duels"},
        {{"--duels", "5", "--first", "computer"}, "--first takes pilot or human"},
        {{"--rounds", "5", "--first", "human"}, "--first is for --duels"},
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
