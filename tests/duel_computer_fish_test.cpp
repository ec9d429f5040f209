// The computer fish: its zones, its gap search over the duel slots, its
// decisions and their clock, and the saved choice that puts it on "CPURiba".

#include <filesystem>
#include <unistd.h>

#include "duel/cpu_steering.hpp"
#include "duel/kontrola_cpu_ribe_2_igraca.hpp"
#include "duel/protivnik.hpp"
#include "foundation/store_keys.hpp"
#include "platform/store/settings_store.hpp"
#include "round/prepreke_levo_desno.hpp"
#include "scenes/level.hpp"
#include "tests/duel_fixture.hpp"
#include "tests/temp_dir.hpp"

namespace {

using namespace zorvel;
using testing_game::DuelTest;
using Table = std::array<int, 11>;

TEST(ComputerFishJudgement, ZonesAreStrictAndTheirEdgesAreTheMiddle) {
    struct Case {
        float y;
        cpu::Zone zone;
    };
    // The rows pin both open intervals: Upper has its edges at 2.1 and 3.8, Lower at -3 and -1. A
    // fish above the upper edge, as at 4.0, is in the Middle again, so Middle means "in neither
    // zone" and not only the stretch between them.
    for (Case c : {Case{3.0f, cpu::Zone::Upper}, {2.1f, cpu::Zone::Middle}, {3.8f, cpu::Zone::Middle}, {4.0f, cpu::Zone::Middle},
                   {-2.0f, cpu::Zone::Lower}, {-3.0f, cpu::Zone::Middle}, {-1.0f, cpu::Zone::Middle}, {0.0f, cpu::Zone::Middle}})
        EXPECT_EQ(cpu::zoneOf(c.y), c.zone) << c.y;
    // Slots count down from the top, 0 to 10. The pairs 3 and 4, then 7 and 8, are the two
    // borders, so a shift of either by one slot fails here.
    EXPECT_EQ(cpu::bandOf(3), cpu::Band::Upper);
    EXPECT_EQ(cpu::bandOf(4), cpu::Band::Middle);
    EXPECT_EQ(cpu::bandOf(7), cpu::Band::Middle);
    EXPECT_EQ(cpu::bandOf(8), cpu::Band::Lower);
}

// Scans in sequence, each starting from what the one before left in `max`.
TEST(ComputerFishJudgement, GapSearchAimsAtTheLargestFreeRunSeenSoFar) {
    // In a table 1 is a blocked slot and 0 a free one. `target` and `max` are what the gap must
    // hold after this scan, including when the scan changes nothing.
    struct Scan {
        Table occupancy;
        int target, max;
    };
    struct Case {
        const char* what;
        std::vector<Scan> scans;
    };
    // In the first row the last obstacle is slot 10, so the slot above it is 9 and the run
    // starting at 2 leaves max 9 - 2 = 7. The later run of three does not exceed 7, so the target
    // stays. In the last row the first scan leaves 9 - 4 = 5; the run of six from slot 1 exceeds
    // that and moves the target, with max 9 - 1 = 8.
    const Case cases[] = {
        {"one run of three, then a later run no longer than the distance left",
         {{{1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1}, 2, 7}, {{1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1}, 2, 7}}},
        {"no obstacle: the whole column from slot 0, distance 0", {{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0}}},
        // Distance to the slot just above the last obstacle (6), not to the obstacle itself.
        {"a run at the bottom", {{{1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0}, 8, 2}}},
        {"of two runs the longer, the lower slot among equals",
         {{{0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1}, 3, 6}, {{1, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1}, 3, 6}}},
        {"a short run first, then a longer one moves the target",
         {{{1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1}, 4, 5}, {{1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}, 1, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh gap: the 6 left by the fourth row would outbid the run of two
        // that opens the fifth.
        cpu::Gap gap;
        for (const Scan& s : c.scans) {
            cpu::findLargestGap(s.occupancy, gap);
            EXPECT_EQ(gap.prviIndeks_pravi, s.target);
            EXPECT_EQ(gap.max, s.max);
        }
    }
}

TEST(ComputerFishJudgement, DecisionRowsByBandAndZone) {
    struct Case {
        cpu::Band band;
        cpu::Zone zone;
        int max;
        float korak, flapY;
        std::string_view line;
    };
    const Case cases[] = {
        {cpu::Band::Upper, cpu::Zone::Lower, 5, 0.8f, 9, "Idi gore a dole sam"},
        {cpu::Band::Middle, cpu::Zone::Middle, 5, 0.9f, 6, "Na sredini sam i idem prema sredini"},
        {cpu::Band::Lower, cpu::Zone::Upper, 5, 0.9f, 6, "Dole sam a idem gore"},
        {cpu::Band::Lower, cpu::Zone::Lower, 2, 0.9f, 2, "Dole sam i idem dole"},
        {cpu::Band::Upper, cpu::Zone::Upper, 1, 1.0f, 6, "Isto"},
    };
    for (const Case& c : cases) {
        // The last argument is 6 in each row, yet two rows expect a flapY of 9 and 2, so band,
        // zone and max shape the flap as well.
        const cpu::Decision d = cpu::decide(c.band, c.zone, c.max, 6);
        EXPECT_EQ(d.line, c.line);
        EXPECT_FLOAT_EQ(d.korak, c.korak) << c.line;
        EXPECT_FLOAT_EQ(d.flapY, c.flapY) << c.line;
    }
}

class ComputerFishTest : public DuelTest {
protected:
    void SetUp() override {
        DuelTest::SetUp();
        duel::saveOpponent(store(), duel::Protivnik::Lako);
        nextGame();
    }
    int decisions() {
        int n = 0;
        for (auto& l : session->log().recent())
            for (auto row : {"Idi gore", "Gore sam", "Dole sam", "Na sredini", "Isto"})
                if (l.find(row) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(ComputerFishTest, TheSavedChoicePutsTheComputerFishOnCPURiba) {
    EXPECT_NE(engine().find(names::CPURiba)->get<KontrolaCPURibe>(), nullptr);
    EXPECT_EQ(engine().find(names::CPURiba)->get<KontrolaCPURibe2Igraca>(), nullptr);
    EXPECT_FALSE(engine().find("Igrac2Dugmme")) << "no second player's area to tap";
    // Back the other way by the same path, save then load, to show that the computer fish does not
    // stick once chosen.
    duel::saveOpponent(store(), duel::Protivnik::DrugiIgrac);
    nextGame();
    EXPECT_NE(engine().find(names::CPURiba)->get<KontrolaCPURibe2Igraca>(), nullptr);
}

TEST_F(ComputerFishTest, SteersOnlyAfterTheLeftWallAndDecidesOncePerStepHoweverLateTheDuelStarts) {
    withoutObstaclesAndGravity();  // the computer fish has its own weight; the first player's fish flies level
    wait(40);  // a duel well into the app's life
    tapArea(kArea1Y);
    EXPECT_FALSE(computer().moze);
    ASSERT_TRUE(until([&] { return computer().moze; }, 3)) << "reaches the left wall";
    // One is allowed because the wall touch and the first decision can fall in the same frame.
    EXPECT_LE(decisions(), 1) << "no decision before the wall: its first arc is ballistic";
    wait(1.0);
    // The first decision at once, the next a step (0.7 s or more) later:
    // not one every frame to catch up on the 40 s since launch.
    EXPECT_GE(decisions(), 1);
    EXPECT_LE(decisions(), 2);
    // A clock still counting from launch would lag about 40 s behind the engine's time here.
    EXPECT_GT(computer().vreme, engine().time().time() - 0.05);
}

// The pause after each decision: 0.95 s after the first, then the step of the
// row chosen one decision earlier, not the row's own. The first decision
// comes at the left-wall contact that starts the clock; with no obstacle its
// scan finds no gap ("Isto", step 1.0). The rows of the next ones are set up
// by hand, the fish held in the middle of the field, away from the walls
// whose contacts would scan again.
TEST_F(ComputerFishTest, EachPauseIsTheStepOfTheRowChosenTheDecisionBefore) {
    withoutObstaclesAndGravity();
    tapArea(kArea1Y);
    session->log().takeRecent();
    ASSERT_TRUE(until([&] { return computer().moze; }, 3)) << "reaches the left wall";
    std::vector<double> at;
    for (auto& l : session->log().takeRecent())
        if (l == "Isto") at.push_back(engine().time().time());
    ASSERT_EQ(at.size(), 1u) << "the first decision at the contact that starts the clock";
    struct Row {
        int firstSlot;
        float y;
        const char* line;
    };
    // Rows of the decision table: steps 0.7, 0.9 and 1.0.
    const Row rows[] = {{0, 0.0f, "Idi gore a na sredini sam"},
                        {4, 3.0f, "Gore sam ia idem prema sredini"},
                        {0, 3.0f, "Idi gore a vec sam gore"}};
    for (int f = 0; f < 60 * 6 && at.size() < 4; ++f) {
        const Row& next = rows[at.size() - 1];
        computer().prviIndeks_pravi = next.firstSlot;
        computer().max = 5;
        engine().find(names::CPURiba)->transform().setPosition({0, next.y, 0});
        frames(1);
        for (auto& l : session->log().takeRecent())
            if (l == next.line) at.push_back(engine().time().time());
    }
    ASSERT_EQ(at.size(), 4u) << "four decisions, each on its row";
    // 0.95 before any row; then "Isto"'s 1.0; then the first steered row's 0.7.
    const double pauses[] = {0.95, 1.0, 0.7};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(at[static_cast<std::size_t>(i + 1)] - at[static_cast<std::size_t>(i)], pauses[i], 1.5 / 60)
            << "the pause after decision " << i + 1;
}

TEST_F(ComputerFishTest, AnObstacleReportsTheLossOnceAndTheFishKeepsFalling) {
    tapArea(kArea1Y);
    // The contact is made by hand, so the test need not steer the fish into anything; the floor
    // stands in when no obstacle is found.
    platform::Contact c;
    c.other = engine().findWithTag(tags::prepreka);
    if (!c.other) c.other = engine().find("dole");
    computer().onCollisionEnter(c);
    computer().onCollisionEnter(c);
    EXPECT_TRUE(KontrolaCPURibe::krajIgre);
    EXPECT_FALSE(outcome().porukaIzgubioCPU);
    const float vy = secondBody().velocity().y;
    wait(0.15);
    EXPECT_FALSE(secondBody().isKinematic());
    // A drop of more than 1 in 0.15 s needs a downward pull above about 6.7 per second squared, so
    // a fish merely coasting fails.
    EXPECT_LT(secondBody().velocity().y, vy - 1) << "still falling under its weight";
}

// The stored mark of the computer fish, 1, is easy; the chooser's order wraps round.
TEST(DuelOpponentChoice, StoredMarksReadAsTheLevelsAndAnythingElseAsAFriend) {
    platform::MemoryStore store;
    const std::pair<int, duel::Protivnik> cases[] = {{0, duel::Protivnik::DrugiIgrac}, {1, duel::Protivnik::Lako},
                                                     {2, duel::Protivnik::Normalno},   {3, duel::Protivnik::Tesko},
                                                     {4, duel::Protivnik::DrugiIgrac}, {-1, duel::Protivnik::DrugiIgrac}};
    for (auto [stored, who] : cases) {
        store.setInt(keys::protivnikCPU, stored);
        EXPECT_EQ(duel::savedOpponent(store), who) << stored;
    }
    duel::Protivnik who = duel::Protivnik::DrugiIgrac;
    for (auto next : {duel::Protivnik::Lako, duel::Protivnik::Normalno, duel::Protivnik::Tesko, duel::Protivnik::DrugiIgrac}) {
        who = duel::nextOpponent(who);
        EXPECT_EQ(who, next);
        duel::saveOpponent(store, who);
        EXPECT_EQ(duel::savedOpponent(store), who) << "saved and read back";
    }
}

// The choice is kept in the settings file: a relaunch on the same folder flies it again.
TEST(DuelOpponentChoice, SurvivesARelaunch) {
    const testing_game::TempDir temp("zorvel-opponent");
    const auto dir = temp.path / "data";
    auto launch = [&] {
        app::SessionConfig c;
        c.dataDir = dir.string();
        c.echoLog = false;
        auto s = std::make_unique<app::GameSession>(c);
        s->engine().frame(1.0 / 60);
        s->engine().frame(1.0 / 60);
        return s;
    };
    {
        auto s = launch();
        EXPECT_EQ(duel::savedOpponent(s->store()), duel::Protivnik::DrugiIgrac) << "a second player until chosen";
        duel::saveOpponent(s->store(), duel::Protivnik::Tesko);
        s->engine().quit();
    }
    {
        auto s = launch();
        EXPECT_EQ(duel::savedOpponent(s->store()), duel::Protivnik::Tesko);
        platform::GameObject* cpuFish = nullptr;
        bool hand = false;
        s->engine().forEachObject([&](platform::GameObject& o) {
            if (o.name() == names::CPURiba) cpuFish = &o;
            hand = hand || o.name() == "KompjuterPilot";
        });
        ASSERT_NE(cpuFish, nullptr);
        EXPECT_NE(cpuFish->get<KontrolaCPURibe2Igraca>(), nullptr) << "hard flies the second player's fish";
        EXPECT_TRUE(hand);
        s->engine().quit();
    }
}

}  // namespace
