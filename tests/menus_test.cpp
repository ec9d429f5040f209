// The main menu, the game-over dialog, the settings and the tutorial, played
// through the engine as a player meets them.

#include <stb/stb_image.h>

#include <filesystem>

#include "foundation/shared_flags.hpp"
#include "foundation/store_keys.hpp"
#include "menus/kraj_dijalog.hpp"
#include "menus/pocetni_dijalog.hpp"
#include "menus/sortiraj_dugmice.hpp"
#include "platform/sdl/sdl_display.hpp"
#include "tests/dialog_fixture.hpp"
#include "tests/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace zorvel;
using testing_game::DialogTest;

// Answers by name whatever the menus send to objects built elsewhere.
class Listener : public platform::Script<Listener> {
public:
    static constexpr const char* kClass = "Listener";
    // Each message name is bound to the got<I> whose index picks the same word in kNames. The two
    // lists must keep the same order, or a message would be recorded under another's name.
    static void reflect(platform::Reflect<Listener>& r) {
        r.message("PrikaziBaner", &Listener::got<0>)
            .message("SkloniBaner", &Listener::got<1>)
            .message("UpaliObicneReklame", &Listener::got<2>)
            .message("PromeniJezikeSve", &Listener::got<3>)
            .message("LogujSenaLeaderBord", &Listener::got<4>)
            .message("ShowLeaderBoard", &Listener::got<5>);
    }
    // Names in order of arrival, repeats included. Tests compare the whole list, so they clear it
    // just before the step they measure.
    std::vector<std::string> heard;

private:
    static constexpr const char* kNames[] = {"PrikaziBaner",     "SkloniBaner",         "UpaliObicneReklame",
                                             "PromeniJezikeSve", "LogujSenaLeaderBord", "ShowLeaderBoard"};
    // The handlers take no argument, so the index fixed at compile time is what tells one message
    // from another: got<1> records "SkloniBaner".
    template <int I>
    void got() {
        heard.push_back(kNames[I]);
    }
};

// Also the base of the game-over and settings fixtures below, which use its listeners and its
// access to the menu.
class MenusTest : public DialogTest {
protected:
    // Reuses the object of that name if there is one and creates it otherwise, so the menus'
    // messages by name find a receiver either way.
    Listener& listen(std::string_view name) {
        platform::Obj o = engine().find(name);
        platform::GameObject& obj = o ? *o : engine().create(std::string(name));
        engine().keepAcrossLoads(obj);  // as the first scene's services are
        // A second call for the same name returns the same listener, with everything it heard
        // before.
        if (auto* l = obj.get<Listener>()) return *l;
        return obj.add<Listener>();
    }
    // Looked up on each call, so a test can use it again after loadScene without keeping a
    // reference into the earlier scene.
    PocetniDijalog& menu() { return *dialogObject(0).get<PocetniDijalog>(); }
};

TEST_F(MenusTest, MenuShowsTheCoinsAndCountsEveryLoadOfTheMainScene) {
    EXPECT_EQ(menu().novcici1->text(), "100");
    EXPECT_EQ(store().getInt(keys::sesije), 1);
    store().setInt(keys::pomoci, 345);
    engine().loadScene(scene::glavna);
    frames(2);
    EXPECT_EQ(store().getInt(keys::sesije), 2);
    EXPECT_EQ(menu().novcici1->text(), "345");
    // The count stops at the largest stored int instead of wrapping.
    store().setInt(keys::sesije, 2147483646);
    // Two loads are needed: the first goes from 2147483646 to the limit, the second has to leave
    // it there.
    for (int i = 0; i < 2; ++i) {
        engine().loadScene(scene::glavna);
        frames(2);
    }
    EXPECT_EQ(store().getInt(keys::sesije), 2147483647);
    store().setInt(keys::sesije, 2);

    // The banner on every opening outside a duel; the sign-in once per process.
    auto& bridge = listen(names::Komunikacija);
    auto& board = listen(names::GoogleLeaderBord);
    bridge.heard.clear();
    // The bridge survives this load and hears what the newly opened menu sends. The board listener
    // was added after the earlier loads, so an empty list means that this load sent no further
    // sign-in.
    engine().loadScene(scene::glavna);
    frames(2);
    EXPECT_EQ(bridge.heard, (std::vector<std::string>{"PrikaziBaner"}));
    EXPECT_TRUE(board.heard.empty()) << "signed in at the first load already";
}

TEST_F(MenusTest, FirstStartShowsTheTutorialOnceThenStartPlacesTheFishAfterItsWait) {
    // Each language gets its own launch, because the tutorial is shown once and is marked as seen
    // in the store.
    for (const char* language : {"engleski", "tajlandski"}) {
        launch();
        // Written after the launch and with no reload before the click, so the tutorial has to be
        // chosen from the word stored at that time, not from one read when the scene loaded.
        store().setText(keys::jezik, language);
        auto& bridge = listen(names::Komunikacija);
        click("StartDugme");
        // Just past the 0.34 s between the click and its effect.
        wait(0.4);
        const int tutorial = std::string(language) == "tajlandski" ? 8 : 7;
        EXPECT_EQ(shown(), (std::vector<int>{tutorial})) << language;
        EXPECT_EQ(store().getInt(keys::tutorijal), 1);
        EXPECT_FALSE(fish().pocniIgru) << "the fish waits for the tutorial";
        // Only this message is counted, since the listener may have heard others. The banner goes
        // when the round starts, not when Start is clicked.
        EXPECT_EQ(std::count(bridge.heard.begin(), bridge.heard.end(), "SkloniBaner"), 0) << "the banner stays";

        // A tap on the panel starts the round, without a flap of its own.
        const float y = fishPosition().y;
        click("TutorijalPanel");
        EXPECT_TRUE(fish().pocniIgru);
        EXPECT_TRUE(shown().empty());
        EXPECT_EQ(bridge.heard.back(), "SkloniBaner");
        // A flap would lift the fish, so its height may only stay or fall; 1e-4 allows for float
        // rounding.
        EXPECT_LE(fishPosition().y, y + 1e-4f);
    }

    // Every later Start flies 0.34 s after the click, and hides the banner.
    engine().loadScene(scene::glavna);
    frames(2);
    auto& bridge = listen(names::Komunikacija);
    // Cleared after the reload, so the banner shown by the opening menu does not count among the
    // messages of the click.
    bridge.heard.clear();
    click("StartDugme");
    // The checks at 0.3 s and 0.4 s enclose the 0.34 s wait from both sides.
    wait(0.3);
    EXPECT_FALSE(fish().pocniIgru);
    wait(0.1);
    EXPECT_TRUE(fish().pocniIgru);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(bridge.heard, (std::vector<std::string>{"SkloniBaner"}));
}

TEST_F(MenusTest, BackKeyOnTheMenuQuitsAndSaysSo) {
    backKey();
    EXPECT_TRUE(session->app().quitAsked());
    EXPECT_TRUE(logHas("Izlazim izi igre"));
}

TEST_F(MenusTest, PrivacyOpensItsLinkAtOnceAndMoreGamesAfterTheWait) {
    // takeLinks empties the list as it returns it, so links opened earlier cannot show up in the
    // comparisons below.
    session->app().takeLinks();
    click("PrivacyDugme");
    EXPECT_EQ(session->app().takeLinks(), (std::vector<std::string>{"https://zorvel.example.org/privacy"}));
    click("MoreGamesDugme");
    // links only looks at the list. Nothing may be there yet, because this button acts after its
    // wait.
    EXPECT_TRUE(session->app().links().empty());
    wait(0.4);
    EXPECT_EQ(session->app().takeLinks(), (std::vector<std::string>{"https://zorvel.example.org/games"}));
}

TEST_F(MenusTest, ButtonRowTakesEqualSlotsOfTheScreenOrThePlayfieldsColumn) {
    auto& row = *dialogObject(0).get<SortirajDugmice>();
    auto* cam = engine().find("Main Camera")->get<platform::Camera>();
    // The column is as wide as 9/16 of the height and centred. At 1920x1080 that is 607.5 pixels,
    // leaving 656.25 on each side, so it spans 656.25 to 1263.75. A screen of 9:16 or narrower,
    // such as 1080x2400, is used from edge to edge.
    struct Case {
        int w, h, visible;
        float left, right;  // screen x the row spans
    } cases[] = {{1080, 1920, 4, 0, 1080}, {540, 960, 7, 0, 540}, {1080, 2400, 7, 0, 1080},
                 // wider than 9:16: the centred 9:16 column, where the playfield and the banner are
                 {1920, 1080, 4, 656.25f, 1263.75f}, {800, 600, 7, 231.25f, 568.75f}, {1536, 2048, 7, 192, 1344}};
    for (auto c : cases) {
        engine().screen().resize(c.w, c.h);
        // The first c.visible buttons are on and the rest off; only the active ones may take a
        // slot.
        for (std::size_t i = 0; i < row.Dugmici.size(); ++i) row.Dugmici[i]->setActive(static_cast<int>(i) < c.visible);
        row.DodajDugmiceUNiz();
        // Has to stop the test on a mismatch, because the loop below indexes the list up to
        // c.visible.
        ASSERT_EQ(row.nizDugmica.size(), static_cast<std::size_t>(c.visible));
        // The pixel edges go through the camera after the resize, so the expected places are in
        // the same world units as the buttons.
        const float l = cam->screenToWorldPoint({c.left, 0, 0}).x, r = cam->screenToWorldPoint({c.right, 0, 0}).x;
        // Every button stands in the middle of its slot. Four buttons on 1080 pixels get 270 each,
        // with centres at 135, 405, 675 and 945.
        const float slot = (r - l) / static_cast<float>(c.visible);
        for (int i = 0; i < c.visible; ++i)
            EXPECT_NEAR(row.nizDugmica[static_cast<std::size_t>(i)]->transform().position().x, l + slot * (0.5f + static_cast<float>(i)), 1e-4f)
                << c.w << "x" << c.h << " button " << i;
    }
    // No visible button: nothing to place, nothing fails.
    for (auto& b : row.Dugmici) b->setActive(false);
    // The last case left seven buttons in the list, so an empty one shows that it is rebuilt on
    // each call and not added to.
    row.DodajDugmiceUNiz();
    EXPECT_TRUE(row.nizDugmica.empty());
}

TEST_F(MenusTest, DuelButtonSetsTheDuelUpWithTheWinsReset) {
    // Both counts start above zero, and differ, so the zeros read after the click can only come
    // from a reset.
    store().setInt(keys::BrojPobedaIgrac, 2);
    store().setInt(keys::BrojPobedaCPU, 1);
    click("DuelDugme");
    wait(0.4);
    EXPECT_TRUE(flags::PocetniDijalog::duel);
    EXPECT_EQ(shown(), (std::vector<int>{2}));
    EXPECT_EQ(store().getInt(keys::BrojPobedaIgrac), 0);
    EXPECT_EQ(store().getInt(keys::BrojPobedaCPU), 0);
    EXPECT_FALSE(menu().duelDugme->activeSelf());
}

// --- game over ----------------------------------------------------------------

class GameOverTest : public MenusTest {
protected:
    KrajDijalog& kraj() { return *dialogObject(1).get<KrajDijalog>(); }
    // A round flown into the floor: the dialog opens 1.5 s after the death.
    void dieAndWait() {
        // The tutorial comes up on the first Start, so the round begins only with the tap on its
        // panel. Nobody flaps after that, and the fish falls.
        click("StartDugme");
        wait(0.4);
        click("TutorijalPanel");
        ASSERT_TRUE(until([&] { return static_cast<bool>(flags::KontrolaRibe::KrajIgre); }, 6));
        // The limit of 2 s leaves room for the 1.5 s between the death and the dialog.
        ASSERT_TRUE(until([&] { return shown() == std::vector<int>{1}; }, 2));
        frames(1);
    }
};

TEST_F(GameOverTest, LabelsReadZeroWhenNothingWasEverWritten) {
    // Opened directly, without a round, so no score has been stored. The coins still read 100 and
    // the sessions 1, from the launch.
    open(1);
    frames(1);
    EXPECT_EQ(kraj().trenutniSkor->text(), "0");
    EXPECT_EQ(kraj().BestSkor->text(), "0");
    EXPECT_EQ(kraj().Novcici->text(), "100");
    EXPECT_EQ(kraj().UkupnoSesija->text(), "1");
}

TEST_F(GameOverTest, OpensAfterADeathWithTheRoundsFiguresAndNoCoinLeft) {
    // Stands in as the best score from earlier play. The short round does not beat it, so the
    // dialog must still show 12.
    store().setInt(keys::score, 12);
    dieAndWait();
    EXPECT_FALSE(flags::PocetniDijalog::obicnaIgra);
    EXPECT_FALSE(engine().find(names::PomocClone));
    EXPECT_FALSE(engine().find("progres")) << "the playfield's score is hidden behind the dialog";
    EXPECT_EQ(kraj().trenutniSkor->text(), std::to_string(store().getInt(keys::trenutniSkor)));
    EXPECT_EQ(kraj().BestSkor->text(), "12");
}

TEST_F(GameOverTest, RestartAsksForTheAdAtTheClickAndReloadsAfterTheWaitTheBackKeyAtOnce) {
    open(1);
    auto& bridge = listen(names::Komunikacija);
    click("RestartDugme");
    EXPECT_EQ(bridge.heard, (std::vector<std::string>{"UpaliObicneReklame"}));
    wait(0.3);
    // The session count serves as a reload counter here, since each load of the main scene adds
    // one.
    EXPECT_EQ(store().getInt(keys::sesije), 1) << "not reloaded yet";
    wait(0.1);
    EXPECT_EQ(store().getInt(keys::sesije), 2);
    EXPECT_EQ(shown(), (std::vector<int>{0}));

    open(1);
    bridge.heard.clear();
    backKey();
    EXPECT_EQ(bridge.heard, (std::vector<std::string>{"UpaliObicneReklame", "PrikaziBaner"}))
        << "the ad asked for, then the menu of the scene reloaded at the end of that very frame";
    frames(1);
    EXPECT_EQ(store().getInt(keys::sesije), 3);

    // Without a host bridge the restart still reloads.
    engine().find(names::Komunikacija)->setActive(false);
    open(1);
    backKey();
    frames(1);
    EXPECT_EQ(store().getInt(keys::sesije), 4);
}

TEST_F(GameOverTest, ShareWritesAPictureOfTheDialogAndHandsItToTheShareSheet) {
    const testing_game::TempDir temp("zorvel-share");
    const fs::path& cache = temp.path;
    session->app().setCacheFolder(cache.string());
    platform::SdlOffscreenDisplay display(540, 960, session->log());
    engine().setDisplay(&display);

    open(1);
    click("ShareDugme");
    wait(0.5);
    // The display is a local of this test, so the engine must let go of it before it is destroyed.
    // The picture has been written by now, within the wait above.
    engine().setDisplay(nullptr);
    EXPECT_TRUE(logHas("Share Dugme"));
    const auto shares = session->app().takeShares();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].imagePath, (cache / "zorvel.png").string());
    EXPECT_EQ(shares[0].subject, "Zorvel");
    EXPECT_EQ(shares[0].text, "This game is awesome... \n https://play.google.com/store/apps/details?id=com.zorvel.game");

    int w = 0, h = 0, comp = 0;
    // Asking for 3 channels fixes the layout of px, while comp receives the channel count of the
    // file itself. That is why comp can tell whether the picture was stored without alpha.
    unsigned char* px = stbi_load(shares[0].imagePath.c_str(), &w, &h, &comp, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(comp, 3) << "24-bit RGB";
    // The pixel arithmetic below assumes rows of 540, so a picture of another size must end the
    // test here.
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    // The dialog's two buttons where they stand: orange Restart, teal Share (under their captions).
    auto at = [&](platform::Vec2 p, int dx, int dy) {
        // Rows run from the top, 540 pixels each, three bytes a pixel. For a button at (100, 200)
        // with the offset (60, 28), the pixel is (160, 228) and the byte index (228 * 540 + 160) *
        // 3 = 369840.
        return px + (static_cast<std::size_t>(p.y + static_cast<float>(dy)) * 540 + static_cast<std::size_t>(p.x + static_cast<float>(dx))) * 3;
    };
    // The offset moves from the button's point to its plain face, clear of the caption's letters.
    const unsigned char* restart = at(pointOf("RestartDugme"), 60, 28);
    EXPECT_GT(restart[0], 200);
    EXPECT_LT(restart[2], 120);
    const unsigned char* share = at(pointOf("ShareDugme"), 60, 28);
    // Teal is told from orange by green standing well above red; a fixed shade would tie the test
    // to the exact drawing.
    EXPECT_GT(share[1], share[0] + 60);
    EXPECT_GT(share[1], 120);
    stbi_image_free(px);
}

// --- settings -----------------------------------------------------------------

class SettingsTest : public MenusTest {
protected:
    // The base must set the game up first, since there is no dialog to open before that.
    void SetUp() override {
        MenusTest::SetUp();
        open(6);
    }
    // 0 asks for the sound-on picture, any other value for the sound-off one. A picture that is
    // not found, or whose parent is hidden, counts as not shown.
    bool soundPicture(int which) {
        platform::Obj o = engine().find(which == 0 ? "ZvukUkljucen" : "ZvukIskljucen");
        return o && o->activeInHierarchy();
    }
};

TEST_F(SettingsTest, SoundSwitchesAtOnceOnEveryClickWithItsPicture) {
    EXPECT_TRUE(soundPicture(0));
    EXPECT_FALSE(soundPicture(1));
    click("SoundDugme");
    EXPECT_EQ(store().getText(keys::zvuk), "iskljucen");
    // The stored word and the process-wide flag must change together, both without a wait.
    EXPECT_FALSE(flags::prvascena::ukljmuz);
    EXPECT_FALSE(soundPicture(0));
    EXPECT_TRUE(soundPicture(1));
    click("SoundDugme");
    EXPECT_EQ(store().getText(keys::zvuk), "ukljucen");
    EXPECT_TRUE(flags::prvascena::ukljmuz);
    EXPECT_TRUE(soundPicture(0));
    EXPECT_EQ(shown(), (std::vector<int>{6}));

    // Any other stored text shows sound off; the next click turns it on.
    store().setText(keys::zvuk, "mozda");
    open(0);
    open(6);
    EXPECT_TRUE(soundPicture(1));
    click("SoundDugme");
    EXPECT_EQ(store().getText(keys::zvuk), "ukljucen");
}

TEST_F(SettingsTest, LanguageIsStoredAtOnceAndTheTextsReloadWithTheMenuAfterTheWait) {
    // Counts reloads of the texts by their log line; rfind with position 0 matches only lines that
    // begin with the phrase.
    auto reloads = [&] {
        return static_cast<int>(std::count_if(session->log().recent().begin(), session->log().recent().end(),
                                              [](const std::string& l) { return l.rfind("Izabran je jezik ", 0) == 0; }));
    };
    click("RusDugme");
    EXPECT_EQ(store().getText(keys::jezik), "ruski");
    // The word is stored already, but no text has been reloaded: that comes with the wait.
    EXPECT_EQ(reloads(), 0);
    wait(0.4);
    EXPECT_EQ(shown(), (std::vector<int>{0}));
    EXPECT_TRUE(logHas("Izabran je jezik ruski"));
    EXPECT_EQ(engine().find("StartTekst")->get<platform::TextLabel>()->text(), "Играть");

    // Closed by the back key during the wait: the word is kept, the texts stay.
    open(6);
    click("TaiDugme");
    backKey();
    wait(0.5);
    EXPECT_EQ(store().getText(keys::jezik), "tajlandski");
    // Still the one reload from the Russian choice, so leaving the dialog dropped the pending one.
    EXPECT_EQ(reloads(), 1);
    EXPECT_EQ(shown(), (std::vector<int>{0}));

    // Thai on a fresh install: the Thai tutorial.
    click("StartDugme");
    wait(0.4);
    EXPECT_EQ(shown(), (std::vector<int>{8}));
}

TEST_F(SettingsTest, EveryLanguageButtonStoresItsWord) {
    // The words are the stored form of each language and are compared exactly, so changing one
    // here has to match what the button writes.
    const std::pair<const char*, const char*> words[] = {
        {"EnDugme", "engleski"},     {"ArDugme", "arapski"},    {"GerDugme", "nemacki"},      {"DenDugme", "danski"},
        {"HrtDugme", "hrvatski"},    {"FraDugme", "francuski"}, {"EspDugme", "spanski"},      {"GrcDugme", "grcki"},
        {"IndDugme", "indonezanski"}, {"ItaDugme", "italijanski"}, {"MalDugme", "malezijski"}, {"NedDugme", "holandski"},
        {"SerDugme", "srpski"},      {"RusDugme", "ruski"},     {"PorDugme", "portugalski"},  {"PolDugme", "poljski"},
        {"TaiDugme", "tajlandski"},  {"TurDugme", "turski"},    {"VieDugme", "vijetnamski"}};
    // Which buttons wear the gold rim of the chosen language.
    auto marked = [&] {
        // Collects every marked button instead of testing one, so a mark left on the previous
        // language makes the comparison fail too.
        std::vector<std::string> out;
        for (auto [button, word] : words)
            if (platform::Obj o = engine().find(button); o && o->child("Izabran") && o->child("Izabran")->activeInHierarchy())
                out.push_back(button);
        return out;
    };
    for (auto [button, word] : words) {
        open(6);
        click(button);
        EXPECT_EQ(store().getText(keys::jezik), word) << button;
        EXPECT_EQ(marked(), std::vector<std::string>{button}) << "the chosen language is marked at once";
        // Lets the delayed return to the menu finish, so the next open is a real reopening.
        wait(0.4);
        open(6);
        EXPECT_EQ(marked(), std::vector<std::string>{button}) << "and when the settings open again";
    }
    store().setText(keys::jezik, "klingonski");
    // The settings are still open from the last turn of the loop, so one frame is enough for the
    // mark to follow the stored word.
    frames(1);
    EXPECT_TRUE(marked().empty()) << "an unknown word marks none";
}

TEST_F(SettingsTest, BackReturnsToTheMenuWhichShowsTheFishAgain) {
    // Held as a handle across the step, since going back to the menu shows the same model again.
    platform::Obj model = engine().find(names::SveRibe)->child("model");
    EXPECT_FALSE(model->activeSelf()) << "the settings hide the resting fish";
    backKey();
    EXPECT_EQ(shown(), (std::vector<int>{0}));
    EXPECT_TRUE(model->activeSelf());
}

}  // namespace
