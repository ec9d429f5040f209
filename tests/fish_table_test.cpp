// The fish table against the game's price, death-pose and bubble tables, and
// the model switcher wearing the chosen fish in a round.

#include <map>
#include <set>

#include "foundation/fish_table.hpp"
#include "foundation/store_keys.hpp"
#include "menus/podesavanje_izbora_ribica.hpp"
#include "platform/render/renderer.hpp"
#include "tests/game_fixture.hpp"

namespace {

using namespace zorvel;
using platform::Color;

// The expected values are spelled out here by hand, grouped in the way that is easiest to read,
// then turned round into one value per fish and compared with fish::entry(). A change of a price,
// pose or bubble in the table must be made here too.
TEST(FishTable, PricesPosesBubblesAsTheGameTablesSay) {
    // The price table in rows of ten fish, as the game's table sets it out.
    const int priceRows[5][10] = {
        {5, 10, 20, 30, 50, 50, 100, 100, 100, 100},             // 1-10
        {200, 200, 200, 200, 250, 300, 300, 300, 300, 350},      // 11-20
        {400, 500, 500, 500, 500, 600, 600, 750, 750, 750},      // 21-30
        {750, 750, 850, 850, 850, 1000, 1000, 1000, 1000, 1000}, // 31-40
        {1250, 1250, 1250, 1250, 1500, 1500, 1500, 1850, 1850, 2000},  // 41-50
    };
    // Fish 23 is found at row 22 / 10 = 2, column 22 % 10 = 2, which is 500.
    int prices[fish::kCount];
    for (int n = 1; n <= fish::kCount; ++n) prices[n - 1] = priceRows[(n - 1) / 10][(n - 1) % 10];
    // The death-pose table: position, then its fish as ranges.
    const std::map<int, std::vector<std::pair<int, int>>> poseRanges = {
        {0, {{1, 11}, {14, 14}, {19, 22}, {26, 26}}},
        {1, {{27, 28}, {30, 30}, {36, 36}}},
        {2, {{13, 13}, {15, 18}, {31, 35}, {37, 40}, {48, 48}}},
        {3, {{23, 25}, {29, 29}}},
        {4, {{12, 12}, {41, 47}, {49, 50}}},
    };
    // Both ends of a range count: {19, 22} adds 19, 20, 21 and 22, and {14, 14} adds one fish.
    std::map<int, std::vector<int>> poses;
    for (auto& [pose, ranges] : poseRanges)
        for (auto [from, to] : ranges)
            for (int n = from; n <= to; ++n) poses[pose].push_back(n);
    const std::vector<std::pair<Color, std::vector<int>>> bubbles = {
        {Color::bytes(243, 89, 13), {1, 3, 6, 13, 16, 24, 47, 48}}, {Color::bytes(253, 218, 75), {2, 20}},
        {Color::bytes(0, 183, 147), {4, 18, 22, 26}},             {Color::bytes(239, 22, 20), {5, 9, 25, 31, 36, 37}},
        {Color::bytes(135, 0, 0), {7, 10, 50}},                     {Color::bytes(186, 224, 82), {8, 39}},
        {Color::bytes(81, 27, 81), {11, 15, 21}},                   {Color::bytes(0, 118, 160), {12, 38, 43}},
        {Color::bytes(147, 185, 252), {14}},                        {Color::bytes(0, 0, 0), {17, 28}},
        {Color::bytes(141, 146, 0), {19, 30}},                      {Color::bytes(210, 10, 88), {23, 40, 41, 44}},
        {Color::bytes(249, 107, 141), {27, 33}},                    {Color::bytes(96, 161, 196), {29}},
        {Color::bytes(224, 174, 0), {32}},                          {Color::bytes(39, 0, 251), {34, 49}},
        {Color::bytes(33, 159, 223), {35, 46}},                     {Color::bytes(137, 199, 49), {42}},
        {Color::bytes(250, 67, 60), {45}},
    };
    // Turned round from pose to fish into fish to pose. A fish listed twice would keep the later
    // pose without a word.
    std::map<int, int> poseOf;
    for (auto& [pose, ns] : poses)
        for (int n : ns) poseOf[n] = pose;
    std::map<int, Color> bubbleOf;
    for (auto& [c, ns] : bubbles)
        for (int n : ns) bubbleOf[n] = c;
    // Fifty different keys show that no fish was left out. Without this, the lookups below would
    // quietly create a missing one with a default value.
    ASSERT_EQ(poseOf.size(), 50u);
    ASSERT_EQ(bubbleOf.size(), 50u);

    for (int n = 1; n <= fish::kCount; ++n) {
        const fish::Entry& e = fish::entry(n);
        EXPECT_EQ(e.price, prices[n - 1]) << n;
        EXPECT_EQ(e.deathPose, poseOf[n]) << n;
        // Holds because the body kinds are numbered in the same order as the poses; reordering
        // either breaks it.
        EXPECT_EQ(static_cast<int>(e.look.body), e.deathPose) << "fish " << n << " lies in its own family's pose";
        EXPECT_EQ(e.bubble, bubbleOf[n]) << n;
        // Fish 1 to 16 use template 0, 17 to 33 template 1 and the rest template 2.
        EXPECT_EQ(e.bubbleTemplate, n <= 16 ? 0 : n <= 33 ? 1 : 2) << n;
    }
    // Compares addresses: a number just outside 1 to 50 yields fish 1's own entry, so a caller
    // gets a usable fish instead of a bad index.
    EXPECT_EQ(&fish::entry(0), &fish::entry(1));
    EXPECT_EQ(&fish::entry(51), &fish::entry(1));
}

// Each pair is compared once, as b starts above a. Two equal looks would give the player the same
// fish under two numbers.
TEST(FishTable, EveryFishHasItsOwnRecipe) {
    for (int a = 1; a <= fish::kCount; ++a)
        for (int b = a + 1; b <= fish::kCount; ++b) EXPECT_FALSE(fish::entry(a).look == fish::entry(b).look) << a << " and " << b;
}

// For 0, 51 and -4 the ownership key is written as well, so it is the range that rejects them.
// Fish 1 is accepted without any key.
TEST(FishTable, TheChoiceFallsBackToFishOneUnlessItIsAnOwnedFish) {
    platform::MemoryStore s;
    struct Case {
        int stored;
        bool own;
        int chosen;
    } cases[] = {{1, false, 1}, {7, true, 7}, {50, true, 50}, {7, false, 1}, {0, true, 1}, {51, true, 1}, {-4, true, 1}};
    for (auto c : cases) {
        // Emptied for each case, or fish 7's key from the second case would make it owned in the
        // fourth.
        s = {};
        s.setInt(keys::kojaRibicaIzabrana, c.stored);
        if (c.own) s.setInt(keys::zadnjaKupljenaRibaR(c.stored), c.stored);
        EXPECT_EQ(fish::chosen(s), c.chosen) << c.stored << (c.own ? " owned" : " not owned");
        EXPECT_EQ(s.getInt(keys::kojaRibicaIzabrana), c.stored) << "nothing is rewritten";
    }
    s = {};
    s.setInt(keys::zadnjaKupljenaRibaR(9), 8);  // a key that holds another number owns nothing
    EXPECT_FALSE(fish::owned(s, 9));
}

// Shares the steps for choosing a fish in the store and for reading which of the switcher's
// objects are showing.
class ModelSwitcherTest : public testing_game::GameTest {
protected:
    // Writes the store and nothing else. The switcher takes up the choice when the scene is loaded
    // or when it is sent IzaberiRibicu.
    void choose(int n, bool own = true) {
        store().setInt(keys::kojaRibicaIzabrana, n);
        if (own) store().setInt(keys::zadnjaKupljenaRibaR(n), n);
    }
    PodesavanjeIzboraRibica& switcher() {
        return *engine().find(names::KontrolaRibiica)->get<PodesavanjeIzboraRibica>();
    }
    // Numbers of the models, fins and poses shown.
    std::vector<int> shown(const std::vector<platform::Obj>& list) {
        std::vector<int> on;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->activeInHierarchy()) on.push_back(static_cast<int>(i));
        return on;
    }
};

TEST_F(ModelSwitcherTest, TheChosenFishFliesAndLiesInItsPose) {
    // One fish of every pose.
    for (int n : {1, 27, 13, 23, 12, 50}) {
        launch();
        choose(n);
        engine().loadScene("glavna");  // the switcher wears the choice from its creation
        frames(2);
        EXPECT_EQ(shown(switcher().Ribice), std::vector<int>{n - 1}) << n;
        EXPECT_EQ(shown(switcher().Peraja), std::vector<int>{n - 1}) << n;
        // No pose may show while the fish is alive; Krajigre() below swaps model and fins for the
        // pose.
        EXPECT_TRUE(shown(switcher().Mrtve).empty()) << n;

        startRound();
        fish().Krajigre();
        const int pose = fish::entry(n).deathPose;
        EXPECT_TRUE(shown(switcher().Ribice).empty()) << n;
        EXPECT_TRUE(shown(switcher().Peraja).empty()) << n;
        EXPECT_EQ(shown(switcher().Mrtve), std::vector<int>{pose}) << n;
        const Color tint = switcher().Mrtve[static_cast<std::size_t>(pose)]->get<platform::Renderer>()->material().color;
        // The pose wears the fish's main colour moved 30 % towards white: a channel of 0.5 becomes
        // 0.5 + 0.3 * 0.5 = 0.65. Fish that share a pose can thus still differ in tint.
        EXPECT_EQ(tint, platform::lerp(Color::hex(fish::entry(n).look.main), Color{1, 1, 1, 1}, 0.3f)) << n;
    }
}

TEST_F(ModelSwitcherTest, AChoiceThatIsNoOwnedFishWearsFishOne) {
    for (auto [n, own] : {std::pair{0, true}, {51, true}, {9, false}}) {
        choose(n, own);
        // The message makes the switcher read the choice again without reloading the scene, the
        // other way to reach it besides its creation.
        send(names::KontrolaRibiica, msg::IzaberiRibicu);
        EXPECT_EQ(shown(switcher().Ribice), std::vector<int>{0}) << n;
        startRound();
        fish().Krajigre();
        EXPECT_EQ(shown(switcher().Mrtve), std::vector<int>{0}) << n;
        // The fallback affects what is worn, not what is stored: the odd number is still there
        // after the round.
        EXPECT_EQ(store().getInt(keys::kojaRibicaIzabrana), n);
        // The round has ended, so the next case needs a new game; the first one uses the game the
        // fixture started.
        launch();
    }
}

}  // namespace
