// The wall obstacles, played through the game: which slots slide out, when,
// on which wall, and the shared duel layout with its occupancy table.

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/anim/animation.hpp"
#include "round/prepreke_levo_desno.hpp"
#include "scenes/level.hpp"
#include "tests/game_fixture.hpp"

namespace {

using namespace zorvel;
using testing_game::GameTest;
using testing_game::spyOn;
using Slots = std::set<int>;

constexpr bool kLeft = true;
constexpr bool kRight = false;

class ObstaclesTest : public GameTest {
protected:
    PreprekeLevoDesno& layout() { return *engine().find("Prepreke")->get<PreprekeLevoDesno>(); }
    std::vector<platform::Obj>& row(bool left) { return left ? layout().preprekeLevo : layout().preprekeDesno; }

    // Slots whose obstacle stands inside the playfield.
    Slots out(bool left) {
        Slots s;
        for (int k = 0; k < static_cast<int>(row(left).size()); ++k)
            if (std::abs(row(left)[static_cast<std::size_t>(k)]->transform().position().x) < scenes::level::wallInnerX) s.insert(k);
        return s;
    }
    // Slots of a wall whose obstacle is playing `clip` now.
    Slots playing(bool left, std::string_view clip) {
        Slots s;
        for (int k = 0; k < static_cast<int>(row(left).size()); ++k) {
            auto* st = row(left)[static_cast<std::size_t>(k)]->get<platform::Animation>()->state(clip);
            if (st && st->playing) s.insert(k);
        }
        return s;
    }
    Slots marked() {
        Slots s;
        for (int k = 0; k < 11; ++k)
            if (PreprekeLevoDesno::prepreke[k] == 1) s.insert(k);
        return s;
    }
    // Holds the fish level at the free slot nearest the middle of the wall ahead.
    void steerIntoGap(bool left) {
        const Slots taken = out(left);
        int best = -1;
        for (int k = 0; k < scenes::level::obstaclesPerWall; ++k)
            if (!taken.count(k) && (best < 0 || std::abs(k - 4.5) < std::abs(best - 4.5))) best = k;
        ASSERT_GE(best, 0);
        auto fishObject = engine().find(names::SveRibe);
        const auto at = fishObject->transform().position();
        fishObject->transform().setPosition({at.x, scenes::level::slotY(best), 0});
        fishBody().setVelocity({fishBody().velocity().x, 0, 0});
    }
    void startLevelRound(int progressBefore) {
        withoutGravity();
        startRound();
        fish().progress = progressBefore;
    }
};

// Three real wall touches: each clears the wall touched at once and fills the
// one ahead 0.15 s later; the speed chosen at a touch is flown one wall later.
TEST_F(ObstaclesTest, EachTouchClearsTheWallBehindAndFillsTheWallAheadLater) {
    startLevelRound(24);

    bool ahead = kLeft;  // the first wall reached is the right one
    float speed = -3.0f;  // flown after the touch that makes the score 25: still 3
    for (int touch = 0; touch < 3; ++touch) {
        const Slots behind = out(!ahead);
        ASSERT_TRUE(untilWallTouch()) << "touch " << touch;
        const char* back = ahead ? "preprekaNazad" : "preprekaLevoNazad";
        const char* forth = ahead ? "preprekaLevo" : "prepreka";
        EXPECT_EQ(behind.size(), touch == 0 ? 0u : 6u);
        EXPECT_EQ(playing(!ahead, back), behind) << "the wall touched slides back at once";
        EXPECT_FLOAT_EQ(fishBody().velocity().x, speed) << "touch " << touch;

        wait(0.13);
        EXPECT_TRUE(playing(ahead, forth).empty()) << "not before 0.15 s";
        wait(0.03);
        const Slots shown = playing(ahead, forth);
        EXPECT_EQ(shown.size(), 6u) << "six distinct slots at scores 25 to 29";
        wait(0.25);
        EXPECT_EQ(out(ahead), shown);
        EXPECT_TRUE(out(!ahead).empty());

        steerIntoGap(ahead);
        ahead = !ahead;
        speed = ahead ? -3.25f : 3.25f;
    }
    EXPECT_EQ(fish().progress, 27);
    EXPECT_FALSE(KontrolaRibe::KrajIgre) << "flew through the gaps";
}

TEST_F(ObstaclesTest, ScoreBandsSetTheCountOfTheWallAhead) {
    struct Case {
        int score;
        int count;
        int countOr;  // the band that draws between two counts
    } cases[] = {{1, 1, 1},  {2, 2, 2},   {4, 2, 2},   {5, 3, 3},   {9, 3, 3},   {10, 4, 4},
                 {14, 4, 4}, {15, 5, 6},  {24, 5, 6},  {25, 6, 6},  {29, 6, 6},  {30, 7, 7},
                 {49, 7, 7}, {50, 8, 8},  {74, 8, 8},  {75, 8, 8},  {300, 8, 8}};
    for (auto c : cases) {
        launch();
        startLevelRound(c.score - 1);
        ASSERT_TRUE(untilWallTouch()) << c.score;
        wait(0.4);
        const auto n = static_cast<int>(out(kLeft).size());
        EXPECT_TRUE(n == c.count || n == c.countOr) << "score " << c.score << " showed " << n;
        EXPECT_EQ(n, fish().koliko) << c.score;
        EXPECT_TRUE(out(kRight).empty());
    }
}

TEST_F(ObstaclesTest, ShufflesDrawEverySlotOnceUniformly) {
    auto& l = layout();
    struct Shuffle {
        void (PreprekeLevoDesno::*draw)();
        platform::ProcessFlag<flags::SlotTable>* table;
    } shuffles[] = {{&PreprekeLevoDesno::NapraviNizDesno, &PreprekeLevoDesno::nizindekasaDesno},
                    {&PreprekeLevoDesno::NapraviNizLevo, &PreprekeLevoDesno::nizindekasaLevo},
                    {&PreprekeLevoDesno::NapraviNizZaDuel, &PreprekeLevoDesno::nizindekasaDuel}};
    for (auto s : shuffles) {
        std::array<int, 10> first{};
        for (int i = 0; i < 1000; ++i) {
            (l.*s.draw)();
            const flags::SlotTable t = s.table->get();
            ASSERT_TRUE(std::is_permutation(t.begin(), t.begin() + 10, flags::SlotTable{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}.begin()))
                << s.table->name();
            ASSERT_EQ(t[10], 10) << "entries past the wall keep their value";
            ASSERT_TRUE(l.lista.empty());
            ++first[static_cast<std::size_t>(t[0])];
        }
        for (int k = 0; k < 10; ++k) EXPECT_NEAR(first[static_cast<std::size_t>(k)], 100, 40) << s.table->name() << " slot " << k;
    }
}

// A layout of 6 then one of 5: the old 6 all go in before the new 5 come out,
// the same slots on both walls, and the table marks exactly what is out.
TEST_F(ObstaclesTest, DuelShowsOneLayoutOnBothWallsAndRedrawsItAfterEachMessage) {
    flags::PocetniDijalog::duel = true;
    EXPECT_TRUE(marked().empty());

    send("Prepreke", msg::kolikoPreprekaLevo, 6);
    wait(0.18);
    EXPECT_TRUE(playing(kRight, "prepreka").empty()) << "not before 0.2 s";
    wait(0.03);
    const Slots first{3, 1, 2, 0, 6, 5};  // the first duel of a process uses the table as it starts
    EXPECT_EQ(playing(kRight, "prepreka"), first);
    EXPECT_EQ(playing(kLeft, "preprekaLevo"), first);
    wait(0.3);
    EXPECT_EQ(out(kRight), first);
    EXPECT_EQ(out(kLeft), first);
    EXPECT_EQ(marked(), first);
    const flags::SlotTable before = PreprekeLevoDesno::nizindekasaDuel;

    send("Prepreke", msg::kolikoPreprekaDesno, 5);
    wait(0.18);
    EXPECT_EQ(out(kRight), first) << "the old layout holds until 0.2 s";
    EXPECT_EQ(PreprekeLevoDesno::nizindekasaDuel.get(), before);
    wait(0.03);
    EXPECT_NE(PreprekeLevoDesno::nizindekasaDuel.get(), before) << "re-drawn";
    wait(0.3);
    const Slots second = out(kRight);
    EXPECT_EQ(second.size(), 5u) << "all six went in, then five came out";
    EXPECT_EQ(out(kLeft), second);
    EXPECT_EQ(marked(), second);
    const auto& t = PreprekeLevoDesno::nizindekasaDuel.get();
    EXPECT_EQ(second, Slots(t.begin(), t.begin() + 5));

    // Down to 2: the hide still walks all 5, though the count now says 2.
    send("Prepreke", msg::kolikoPreprekaLevo, 2);
    wait(0.5);
    EXPECT_EQ(out(kRight), Slots(t.begin(), t.begin() + 2));
    EXPECT_EQ(out(kLeft), out(kRight));
    EXPECT_EQ(marked(), out(kRight));

    // A new load starts with every obstacle in its wall and nothing marked.
    engine().loadScene(scene::glavna);
    frames(2);
    EXPECT_TRUE(marked().empty());
    EXPECT_TRUE(out(kRight).empty());
}

TEST_F(ObstaclesTest, DuelSpeedStagesGoToTheOpponentFromScoreTwentyFive) {
    flags::PocetniDijalog::duel = true;
    auto& opponent = spyOn(engine(), names::CPURiba);
    struct Case {
        int score;
        const char* stage;  // null: none sent
    } cases[] = {{24, nullptr},     {25, "prviput"},   {29, "prviput"},   {30, "drugiput"},
                 {49, "drugiput"},  {50, "treciput"},  {74, "treciput"},  {75, "cetvrtiput"}};
    for (auto c : cases) {
        for (bool leftWall : {true, false}) {
            opponent.got.clear();
            fish().progress = c.score;
            leftWall ? fish().PodesiPreprekeLevo() : fish().PodesiPreprekeDesno();
            const auto want = c.stage ? std::vector<std::string>{std::string("povecajBrzinu ") + c.stage}
                                      : std::vector<std::string>{};
            EXPECT_EQ(opponent.got, want) << c.score << (leftWall ? " left" : " right");
        }
    }

    // A real wall touch of the first fish in a duel: the stage, and both walls re-drawn 0.2 s later.
    launch();
    flags::PocetniDijalog::duel = true;
    auto& cpu = spyOn(engine(), names::CPURiba);
    withoutGravity();
    send(names::SveRibe, msg::PokreniIgraca);
    fish().progress = 24;
    ASSERT_TRUE(untilWallTouch());
    EXPECT_EQ(cpu.got.back(), "povecajBrzinu prviput");
    wait(0.4);
    EXPECT_EQ(out(kRight).size(), 6u);
    EXPECT_EQ(out(kLeft), out(kRight));
    EXPECT_EQ(marked(), out(kRight));
}

}  // namespace
