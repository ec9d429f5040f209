// The duel dialogs: stars per win, each game's result, the continue touch
// after the first second, the end screen at three wins with its buttons,
// the opponent chooser before the first game, and the back key.

#include "duel/duel_keys.hpp"
#include "duel/kontrola_cpu_ribe.hpp"
#include "duel/kontrola_cpu_ribe_2_igraca.hpp"
#include "duel/kraj_duel_dijalog.hpp"
#include "duel/protivnik.hpp"
#include "foundation/store_keys.hpp"
#include "tests/duel_fixture.hpp"

namespace {

using namespace zorvel;
using testing_game::DuelTest;

class DuelDialogTest : public DuelTest {
protected:
    void SetUp() override {
        DuelTest::SetUp();
        withoutObstaclesAndGravity();
    }
    // A game between stored counts: the dialog opens after the loss of `loser`.
    void gameEndsWith(int igrac, int cpu, const char* loser) {
        store().setInt(keys::BrojPobedaIgrac, igrac);
        store().setInt(keys::BrojPobedaCPU, cpu);
        nextGame();
        tapArea(kArea1Y);
        if (std::string_view(loser) == "cpu")
            send(names::KontrolaPobednikaDuela, msg::IzgubioCPU);
        else if (std::string_view(loser) == "igrac")
            send(names::KontrolaPobednikaDuela, msg::IzgubioIgrac);
        else {
            send(names::KontrolaPobednikaDuela, msg::IzgubioCPU);
            send(names::KontrolaPobednikaDuela, msg::IzgubioIgrac);
        }
        sounds();
        ASSERT_TRUE(until([&] { return shown("DuelDijalog"); }, 2));
        openingSounds = sounds();
    }
    std::vector<int> openingSounds;
    int lit(const std::array<platform::Obj, 3>& stars) {
        int n = 0;
        for (auto& s : stars) n += s->activeSelf() ? 1 : 0;
        return n;
    }
    // Window pixel where the named object is seen (y from the top).
    platform::Vec2 pixelOf(std::string_view name) {
        auto* cam = engine().find("Main Camera")->get<platform::Camera>();
        const platform::Vec3 p = cam->worldToScreenPoint(hidden(name)->transform().position());
        return {p.x, 960 - p.y};
    }
    // Where a player meets the duel: the main menu's duel button, its wait.
    void duelFromTheMenu() {
        const auto at = pixelOf("DuelDugme");
        pressAt(at);
        releaseAt(at);
        wait(0.4);
    }
    std::vector<std::string> errorLines() {
        std::vector<std::string> out;
        for (auto& l : session->log().takeRecent())
            if (l.rfind("ERROR", 0) == 0) out.push_back(l);
        return out;
    }
    // True when the next frame loaded the main scene again.
    bool reloaded(const std::function<void()>& act) {
        auto* before = &outcome();
        act();
        frames(1);
        return &outcome() != before;
    }
};

TEST_F(DuelDialogTest, StarsLightOnePerStoredWin) {
    struct Case {
        int igrac, cpu, lit1, lit2;
    };
    // Counts outside 0 to 3 change nothing; a negative one reads as none.
    for (Case c : {Case{0, 0, 0, 0}, {2, 1, 2, 1}, {3, 2, 3, 2}, {7, -4, 0, 0}}) {
        store().setInt(keys::BrojPobedaIgrac, c.igrac);
        store().setInt(keys::BrojPobedaCPU, c.cpu);
        nextGame();
        EXPECT_EQ(lit(duelDialog().zvezdiceIgrac1), c.lit1) << c.igrac;
        EXPECT_EQ(lit(duelDialog().zvezdiceIgrac2), c.lit2) << c.cpu;
    }
}

TEST_F(DuelDialogTest, AGameOfADuelUnderThreeWinsShowsItsStarAndWaitsForATouch) {
    gameEndsWith(1, 1, "igrac");
    EXPECT_EQ(wins(keys::BrojPobedaCPU), 2);
    EXPECT_EQ(lit(duelDialog().zvezdiceIgrac2), 2);
    EXPECT_EQ(lit(duelDialog().zvezdiceIgrac1), 1);
    EXPECT_FALSE(shown("ProtivnikDugme")) << "the opponent is chosen before the first game only";
    EXPECT_TRUE(shown("TekstDuelDo3"));
    // Within its first second a touch does nothing; after it, it plays the next game.
    EXPECT_FALSE(reloaded([&] { tapArea(kArea1Y); }));
    wait(1.0);
    EXPECT_FALSE(shown("KrajDuelDijalog"));
    EXPECT_TRUE(reloaded([&] { pressAt({270, kArea2Y}); }));
    EXPECT_TRUE(DuelDijalog::nastaviduel);
    EXPECT_EQ(wins(keys::BrojPobedaCPU), 2) << "counts carry to the next game";
    // At a keyboard, a player's key is that player's touch.
    afterLoad();
    gameEndsWith(1, 1, "cpu");
    EXPECT_FALSE(reloaded([&] { key(duel::kKeyIgrac2); }));
    wait(1.0);
    EXPECT_TRUE(reloaded([&] { key(duel::kKeyIgrac2); }));
}

TEST_F(DuelDialogTest, ADrawMarksBothSidesWithItsSoundAndStoresNothing) {
    gameEndsWith(1, 2, "both");
    EXPECT_EQ(outcome().pobednik, "nereseno");
    EXPECT_TRUE(shown("TekstNereseno1"));
    EXPECT_TRUE(shown("TekstNereseno2"));
    EXPECT_NE(std::find(openingSounds.begin(), openingSounds.end(), sound::pobednik), openingSounds.end());
    EXPECT_EQ(wins(keys::BrojPobedaIgrac), 1);
    EXPECT_EQ(wins(keys::BrojPobedaCPU), 2);
    wait(1.1);
    EXPECT_FALSE(shown("KrajDuelDijalog"));
}

TEST_F(DuelDialogTest, TheThirdWinEndsTheDuelAndNamesTheWinner) {
    struct Case {
        int igrac, cpu;
        const char* loser;
        const char* jezik;
        const char* text;      // the first player's end text
        const char* endEntry;  // the far half's
        const char* farText;
    };
    // Both halves read the player's language: no English beside German.
    const Case cases[] = {{2, 1, "cpu", "engleski", "You Win", "TekstPoraz", "You Lose"},
                          {1, 2, "igrac", "engleski", "You Lose", "TekstPobeda", "You Win"},
                          {2, 1, "cpu", "nemacki", "Gewonnen!", "TekstPoraz", "Verloren!"},
                          {1, 2, "igrac", "nemacki", "Verloren!", "TekstPobeda", "Gewonnen!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store().setText(keys::jezik, c.jezik);
        gameEndsWith(c.igrac, c.cpu, c.loser);
        EXPECT_TRUE(flags::PocetniDijalog::duel);
        wait(1.05);
        EXPECT_TRUE(shown(c.endEntry));
        EXPECT_FALSE(shown("TekstDuelDo3"));
        EXPECT_FALSE(shown("Igrac1Dugmme"));
        EXPECT_TRUE(shown("MenuGoreDugme"));
        EXPECT_TRUE(shown("NextDugme"));
        EXPECT_EQ(hidden("KrajDuelTekst")->get<platform::TextLabel>()->text(), c.text);
        EXPECT_EQ(engine().find(c.endEntry)->get<platform::TextLabel>()->text(), c.farText);
        EXPECT_FALSE(flags::PocetniDijalog::duel);
        EXPECT_FALSE(DuelDijalog::nastaviduel);
        auto s = sounds();
        EXPECT_NE(std::find(s.begin(), s.end(), sound::krajDuela), s.end());
        EXPECT_TRUE(duelDialog().blokada) << "presses only animate now; releases click";
    }
}

// Thai draws the far half's end texts on twins of their own, in its font: the
// first player's end text reads the same Thai words in the same font.
TEST_F(DuelDialogTest, TheFirstPlayersEndTextIsThaiInThai) {
    for (const auto& [igrac, cpu, loser, farEntry] : {std::tuple{2, 1, "cpu", "TekstPorazThai"}, std::tuple{1, 2, "igrac", "TekstPobedaThai"}}) {
        SCOPED_TRACE(farEntry);
        store().setText(keys::jezik, "tajlandski");
        gameEndsWith(igrac, cpu, loser);
        wait(1.05);
        const std::string own = igrac > cpu ? "TekstPobedaThai" : "TekstPorazThai";
        const platform::TextLabel& same = *hidden(own)->get<platform::TextLabel>();
        const platform::TextLabel& end = *hidden("KrajDuelTekst")->get<platform::TextLabel>();
        ASSERT_FALSE(same.text().empty());
        EXPECT_EQ(end.text(), same.text());
        EXPECT_EQ(end.fontName(), same.fontName());
        EXPECT_TRUE(shown(farEntry));
    }
}

TEST_F(DuelDialogTest, EndButtonsStartANewDuelOrGoToTheMenu) {
    // The far player's next duel: a click, acting 0.34 s later, with both counts back to 0.
    gameEndsWith(2, 2, "cpu");
    wait(1.05);
    const auto next = pixelOf("NextGoreDugme");
    pressAt(next);
    EXPECT_FALSE(reloaded([&] { releaseAt(next); }));
    wait(0.2);
    EXPECT_TRUE(reloaded([&] { wait(0.2); }));
    EXPECT_TRUE(DuelDijalog::nastaviduel);
    EXPECT_EQ(wins(keys::BrojPobedaIgrac), 0);
    EXPECT_EQ(wins(keys::BrojPobedaCPU), 0);

    // The near player's menu button acts at the press and leaves the counts.
    gameEndsWith(2, 2, "igrac");
    wait(1.05);
    EXPECT_TRUE(reloaded([&] { pressAt(pixelOf("MenuDugme")); }));
    EXPECT_FALSE(DuelDijalog::nastaviduel);
    EXPECT_EQ(wins(keys::BrojPobedaCPU), 3);
}

TEST_F(DuelDialogTest, EndTextStaysAsItIsWithoutAWinnerAtThree) {
    store().setInt(keys::BrojPobedaIgrac, 3);
    store().setInt(keys::BrojPobedaCPU, 3);
    nextGame();
    hidden("KrajDuelDijalog")->setActive(true);
    frames(1);
    EXPECT_EQ(hidden("KrajDuelTekst")->get<platform::TextLabel>()->text(), "");
    EXPECT_FALSE(flags::PocetniDijalog::duel);
}

TEST_F(DuelDialogTest, BackKeyLeavesTheDuelAndKeepsTheCounts) {
    store().setInt(keys::BrojPobedaIgrac, 1);
    nextGame();
    EXPECT_TRUE(reloaded([&] { key("Escape"); }));
    EXPECT_FALSE(flags::PocetniDijalog::duel);
    EXPECT_FALSE(DuelDijalog::nastaviduel);
    EXPECT_EQ(wins(keys::BrojPobedaIgrac), 1);
}

TEST_F(DuelDialogTest, OpensWithoutAnErrorLineAgainstEitherOpponent) {
    for (auto [side, who] : {std::pair{duel::Protivnik::DrugiIgrac, "second player"}, {duel::Protivnik::Lako, "easy"},
                             {duel::Protivnik::Normalno, "normal"}, {duel::Protivnik::Tesko, "hard"}}) {
        SCOPED_TRACE(who);
        duel::saveOpponent(store(), side);
        engine().loadScene(scene::glavna);  // the scene is built with the saved opponent
        frames(2);
        errorLines();
        duelFromTheMenu();
        ASSERT_TRUE(shown("DuelDijalog"));
        EXPECT_EQ(errorLines(), std::vector<std::string>{}) << "from the menu";
        // A game, lost by the first player: the dialog opens with the result.
        tapArea(kArea1Y);
        fish().Krajigre();
        ASSERT_TRUE(until([&] { return shown("DuelDijalog"); }, 2));
        EXPECT_EQ(errorLines(), std::vector<std::string>{}) << "after a game";
        // The continue touch: the scene again, the duel set up by the menu.
        wait(1.05);
        EXPECT_TRUE(reloaded([&] { pressAt(pixelOf("BlokadazaDuel")); }));
        frames(2);
        ASSERT_TRUE(shown("DuelDijalog"));
        EXPECT_EQ(errorLines(), std::vector<std::string>{}) << "for the next game";
        // The back key leaves the duel for the menu.
        EXPECT_TRUE(reloaded([&] { key("Escape"); }));
        frames(2);
        EXPECT_FALSE(flags::PocetniDijalog::duel);
    }
}

// The duel's field reaches the screen's edges, the same distance from the
// middle for both fish; the menu's set-up once found no ceiling or floor to move.
TEST_F(DuelDialogTest, TheDuelMovesTheCeilingAndFloorToTheScreensEdges) {
    auto y = [&](const char* name) { return engine().find(name)->transform().position().y; };
    const float ceiling = y("gore"), floor = y("dole");
    duelFromTheMenu();
    ASSERT_TRUE(shown("DuelDijalog"));
    frames(1);
    EXPECT_GT(y("gore"), ceiling + 0.1f);
    EXPECT_LT(y("dole"), floor - 0.1f);
    EXPECT_NEAR(y("gore"), -y("dole"), 1e-3f);
}

TEST_F(DuelDialogTest, TheDeveloperReloadInADuelLeavesASinglePlayerMenu) {
    store().setInt(keys::tutorijal, 1);
    duelFromTheMenu();
    tapArea(kArea1Y);
    errorLines();
    key("R");
    frames(2);
    EXPECT_FALSE(flags::PocetniDijalog::duel) << "the duel is left, as the menu shows no duel";
    // The round the menu starts takes taps and ends in the game-over dialog.
    const auto start = pixelOf("StartDugme");
    pressAt(start);
    releaseAt(start);
    wait(0.4);
    const float y = fishPosition().y;
    tap();
    frames(5);
    EXPECT_GT(fishPosition().y, y) << "a tap flaps the fish";
    fish().Krajigre();
    wait(2.0);
    EXPECT_TRUE(shown("KrajDijalog"));
    EXPECT_FALSE(shown("DuelDijalog"));
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

TEST_F(DuelDialogTest, TheChooserGoesFromAFriendThroughTheThreeLevelsAndKeepsTheChoice) {
    nextGame();
    ASSERT_TRUE(shown("ProtivnikDugme"));
    const auto at = pixelOf("ProtivnikDugme");
    struct Step {
        duel::Protivnik who;
        const char* name;
        bool computerFish, pilot;
    };
    for (Step st : {Step{duel::Protivnik::Lako, "easy", true, false},
                    {duel::Protivnik::Normalno, "normal", false, true},
                    {duel::Protivnik::Tesko, "hard", false, true},
                    {duel::Protivnik::DrugiIgrac, "second player", false, false}}) {
        SCOPED_TRACE(st.name);
        wait(1.05);
        pressAt(at);
        releaseAt(at);
        EXPECT_TRUE(reloaded([&] { wait(0.4); }));
        EXPECT_EQ(duel::savedOpponent(store()), st.who);
        afterLoad();
        platform::Obj fish = engine().find(names::CPURiba);
        ASSERT_TRUE(fish);
        EXPECT_EQ(fish->get<KontrolaCPURibe>() != nullptr, st.computerFish);
        EXPECT_EQ(fish->get<KontrolaCPURibe2Igraca>() != nullptr, !st.computerFish);
        // Normal and hard: the pilot's hand rides on the second player's fish.
        EXPECT_EQ(hidden("KompjuterPilot") != nullptr, st.pilot);
        EXPECT_EQ(hidden("ProtivnikNivo") != nullptr, duel::computerPlays(st.who)) << "the chooser shows the level";
        EXPECT_TRUE(shown("ProtivnikDugme"));
    }
}

// Against the computer nobody taps on its half: a label names it and its
// level there, in the chosen language, instead of the two tap prompts.
TEST_F(DuelDialogTest, TheComputersHalfNamesTheComputerAndItsLevelInsteadOfTheTapPrompts) {
    struct Case {
        duel::Protivnik who;
        const char* language;
        const char* text;  // "" for no label
    };
    for (Case c : {Case{duel::Protivnik::DrugiIgrac, "engleski", ""},
                   {duel::Protivnik::Lako, "engleski", "Computer · Easy"},
                   {duel::Protivnik::Normalno, "nemacki", "Computer · Normal"},
                   {duel::Protivnik::Tesko, "francuski", "Ordinateur · Difficile"},
                   {duel::Protivnik::Tesko, "tajlandski", "คอมพิวเตอร์ · ยาก"}}) {
        SCOPED_TRACE(std::string(c.language) + " " + c.text);
        duel::saveOpponent(store(), c.who);
        store().setText(keys::jezik, c.language);
        nextGame();  // the scene is built with the saved opponent
        ASSERT_TRUE(shown("DuelDijalog"));
        const bool computer = *c.text != 0;
        EXPECT_EQ(shown("TekstKompjuter"), computer);
        if (computer) {
            EXPECT_EQ(hidden("TekstKompjuter")->get<platform::TextLabel>()->text(), c.text);
        }
        // The second player's prompts, in either label set.
        const bool prompts = shown("TekstIgrac2") || shown("TekstIgrac2Thai");
        const bool headline = shown("TekstDuelNastavi") || shown("TekstDuelNastaviThai");
        EXPECT_EQ(prompts, !computer);
        EXPECT_EQ(headline, !computer);
        EXPECT_EQ(errorLines(), std::vector<std::string>{});
    }
}

TEST_F(DuelDialogTest, TheChoosersReleaseAnimatesOnlyAfterAnAnimatedPress) {
    nextGame();
    const auto at = pixelOf("ProtivnikDugme");
    platform::Animation::State* clip = hidden("ProtivnikDugme")->get<platform::Animation>()->state("dugmiciStandardni");
    ASSERT_NE(clip, nullptr);
    // The first second: a press plays forward, its release backward.
    pressAt(at);
    EXPECT_TRUE(clip->playing);
    EXPECT_EQ(clip->speed, 1);
    releaseAt(at);
    EXPECT_TRUE(clip->playing);
    EXPECT_EQ(clip->speed, -1);
    EXPECT_TRUE(reloaded([&] { wait(0.4); }));
    afterLoad();
    // After it: no press animation, and so none at the release either.
    clip = hidden("ProtivnikDugme")->get<platform::Animation>()->state("dugmiciStandardni");
    wait(1.05);
    pressAt(at);
    EXPECT_FALSE(clip->playing);
    releaseAt(at);
    EXPECT_FALSE(clip->playing) << "a release without its press would make the button flicker";
    EXPECT_TRUE(reloaded([&] { wait(0.4); })) << "the click still counts";
}

}  // namespace

namespace {

// The labels at the screen's edges name the players in their language.
TEST_F(DuelDialogTest, PlayerLabelsAreInThePlayersLanguage) {
    struct Case {
        const char* jezik;
        const char* first;
        const char* second;
    };
    for (const Case& c : {Case{"engleski", "PLAYER 1 · A", "PLAYER 2 · L"}, Case{"nemacki", "SPIELER 1 · A", "SPIELER 2 · L"},
                          Case{"ruski", "ИГРОК 1 · A", "ИГРОК 2 · L"}}) {
        store().setText(keys::jezik, c.jezik);
        nextGame();
        EXPECT_EQ(engine().find("Igrac1DugmmeTekst")->get<platform::TextLabel>()->text(), c.first) << c.jezik;
        EXPECT_EQ(engine().find("Igrac2DugmmeTekst")->get<platform::TextLabel>()->text(), c.second) << c.jezik;
    }
}

}  // namespace
