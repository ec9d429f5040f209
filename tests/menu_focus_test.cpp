// Menu focus for the keyboard and pads: each dialog's focus order, every
// shown button reached by keys alone and acting as a click on it does, the
// back keys, the ring's showing and hiding, and the roster's scroll.

#include <gtest/gtest.h>

#include <sstream>

#include "app/click_target.hpp"
#include "foundation/configuration.hpp"
#include "foundation/store_keys.hpp"
#include "menus/fokus_menija.hpp"
#include "dialogs/prikazan_dijalog.hpp"
#include "platform/input/pad_keys.hpp"
#include "tests/game_fixture.hpp"

namespace {

using namespace platform;
using Order = std::vector<std::string>;

struct DialogCase {
    int dialog;
    Order order;
};

// Reading order as each dialog lays its buttons out: rows from the top, left to right.
const DialogCase kDialogs[] = {
    {0,
     {"StartDugme", "DuelDugme", "LeaderBoardDugme", "PodesavanjaDugme", "IzborRibicaDugme", "ShopDugme",
      "MoreGamesDugme", "PrivacyDugme"}},
    {1, {"RestartDugme", "ShareDugme"}},
    {2, {"ProtivnikDugme"}},
    {5, {"WatchDugme", "LikeDugme", "TweetDugme", "ShareFaceDugme", "ShareVKDugme", "LikeVKDugme", "BackDugme"}},
    {6, {"BackDugme", "SoundDugme", "EnDugme",  "ArDugme",  "GerDugme", "DenDugme", "HrtDugme",
         "FraDugme", "EspDugme",   "GrcDugme", "IndDugme", "ItaDugme", "MalDugme", "NedDugme",
         "SerDugme", "RusDugme",   "PorDugme", "PolDugme", "TaiDugme", "TurDugme", "VieDugme", "OpcijeDugme"}},
    {7, {"TutorijalPanel"}},
};

InputFrame keys(std::initializer_list<std::string> k) {
    InputFrame f;
    f.keysDown = k;
    return f;
}

class MenuFocus : public testing_game::GameTest {
protected:
    zorvel::FokusMenija& fokus() { return *engine().find("Fokus")->get<zorvel::FokusMenija>(); }
    Order order() {
        Order o;
        for (auto& b : fokus().redosled()) o.push_back(b.ime);
        return o;
    }
    void open(int dialog) {
        send(zorvel::names::Dijalozi, zorvel::msg::KojiDijalog, dialog);
        frames(2);
    }
    void key(const std::string& k) { frames(1, keys({k})); }
    // What a button's action left behind, time aside.
    std::string outcome() {
        wait(0.5);
        std::ostringstream s;
        s << "scene " << engine().sceneName() << " dialog " << zorvel::prikazanDijalog(engine()) << " quit "
          << engine().quitRequested() << " sounds";
        for (int n : sounds()) s << ' ' << n;
        s << " calls";
        for (auto& c : session->host().take()) s << ' ' << c.method;
        s << " links";
        for (auto& l : engine().app().takeLinks()) s << ' ' << l;
        for (auto k : {zorvel::keys::pomoci, zorvel::keys::kojaRibicaIzabrana, zorvel::keys::sesije})
            s << ' ' << k << '=' << store().getInt(k);
        for (auto k : {zorvel::keys::zvuk, zorvel::keys::jezik}) s << ' ' << k << '=' << store().getText(k);
        return s.str();
    }
    void clear() {
        sounds();
        session->host().take();
        engine().app().takeLinks();
    }
};

TEST_F(MenuFocus, EachDialogsOrderIsItsReadingOrder) {
    for (const DialogCase& c : kDialogs) {
        launch();
        open(c.dialog);
        EXPECT_EQ(order(), c.order) << "dialog " << c.dialog;
    }
    // The fish selection: Back (fixed above), then the roster's grid, three a row.
    launch();
    open(4);
    Order fish{"BackDugme"};
    for (int n = 1; n <= 50; ++n) fish.push_back("RibaDugme" + std::to_string(n));
    EXPECT_EQ(order(), fish);
}

TEST_F(MenuFocus, ArabicReadsEachRowRightToLeft) {
    store().setText(zorvel::keys::jezik, "arapski");
    open(0);
    EXPECT_EQ(order(), (Order{"StartDugme", "PrivacyDugme", "MoreGamesDugme", "ShopDugme", "IzborRibicaDugme",
                              "PodesavanjaDugme", "LeaderBoardDugme", "DuelDugme"}));
    open(6);
    const Order o = order();
    ASSERT_GE(o.size(), 5u);
    EXPECT_EQ((Order{o[2], o[3], o[4]}), (Order{"GerDugme", "ArDugme", "EnDugme"}));
}

// Every shown button, reached by Tab alone and worked by Enter, does what a click on it does.
TEST_F(MenuFocus, EveryButtonReachedByKeysActsAsAClick) {
    for (const DialogCase& c : kDialogs) {
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            const std::string& name = c.order[i];
            SCOPED_TRACE("dialog " + std::to_string(c.dialog) + " " + name);
            launch();
            open(c.dialog);
            const auto target = app::clickTarget(engine(), name);
            ASSERT_TRUE(target.window) << target.why;
            clear();
            tap(target.window->x, target.window->y);
            const std::string byClick = outcome();

            launch();
            open(c.dialog);
            clear();
            key("Tab");  // shows the ring on the first button
            for (std::size_t k = 0; k < i; ++k) key("Tab");
            ASSERT_EQ(fokus().fokusirano(), name);
            EXPECT_TRUE(fokus().prstenPrikazan());
            key("Return");
            frames(1);
            EXPECT_EQ(outcome(), byClick);
        }
    }
}

TEST_F(MenuFocus, ThePadWorksTheLoadingScreenTheTutorialAndTheMenu) {
    session.reset();
    app::SessionConfig c;
    c.echoLog = false;
    c.loadingScreen = true;
    session = std::make_unique<app::GameSession>(c);
    ASSERT_TRUE(until([&] { return static_cast<bool>(engine().find("NastaviDugme")); }, 10));
    frames(1);
    key(padKey(0, "a"));
    ASSERT_TRUE(until([&] { return zorvel::prikazanDijalog(engine()) == 0; }, 2));
    key(padKey(0, "a"));  // Start, the first time: the tutorial
    ASSERT_TRUE(until([&] { return zorvel::prikazanDijalog(engine()) == 7; }, 2));
    key(padKey(0, "a"));  // its panel starts the round
    ASSERT_TRUE(until([&] { return zorvel::prikazanDijalog(engine()) == -1; }, 2));
    EXPECT_TRUE(zorvel::flags::PocetniDijalog::obicnaIgra);
}

TEST_F(MenuFocus, BAndBackAreTheBackKeyButBAtTheMenuDoesNotQuit) {
    struct Case {
        int dialog;
        std::string key;
        int after;
        bool quits;
    };
    const Case cases[] = {
        {6, padKey(0, "b"), 0, false},     {5, padKey(1, "back"), 0, false}, {4, "Escape", 0, false},
        {0, padKey(0, "b"), 0, false},     {0, padKey(0, "back"), 0, true},  {0, "Escape", 0, true},
    };
    for (const Case& c : cases) {
        launch();
        open(c.dialog);
        key(c.key);
        frames(1);
        EXPECT_EQ(engine().quitRequested(), c.quits) << c.dialog << " " << c.key;
        if (!c.quits) {
            EXPECT_EQ(zorvel::prikazanDijalog(engine()), c.after) << c.dialog << " " << c.key;
        }
    }
}

TEST_F(MenuFocus, ArrowsMoveToTheNeighbourAndAClickHidesTheRing) {
    open(6);
    key("Down");  // first use: the ring on the first button, no move
    EXPECT_EQ(fokus().fokusirano(), "BackDugme");
    key("Tab");
    key("Tab");
    EXPECT_EQ(fokus().fokusirano(), "EnDugme");
    key("Right");
    EXPECT_EQ(fokus().fokusirano(), "ArDugme");
    key("Down");
    EXPECT_EQ(fokus().fokusirano(), "HrtDugme") << "the one below";
    key("Left");
    EXPECT_EQ(fokus().fokusirano(), "DenDugme");
    key(padKey(0, "dpup"));
    EXPECT_EQ(fokus().fokusirano(), "EnDugme");
    key("ShiftTab");
    EXPECT_EQ(fokus().fokusirano(), "SoundDugme");
    EXPECT_TRUE(fokus().prstenPrikazan());
    tap(20, 950);  // a click on nothing
    EXPECT_FALSE(fokus().prstenPrikazan());
}

TEST_F(MenuFocus, SpaceActsOnlyWhileTheRingIsShown) {
    open(6);
    const std::string sound = store().getText(zorvel::keys::zvuk);
    key("Space");
    frames(2);
    EXPECT_EQ(store().getText(zorvel::keys::zvuk), sound) << "without the ring Space is no menu key";
    key("Tab");
    key("Tab");  // SoundDugme
    key("Space");
    frames(2);
    EXPECT_NE(store().getText(zorvel::keys::zvuk), sound);
}

TEST_F(MenuFocus, TheRosterScrollsToKeepTheFocusedFishInView) {
    open(4);
    EXPECT_FALSE(app::clickTarget(engine(), "RibaDugme40").window) << "far down the roster at first";
    key("Tab");
    for (int i = 0; i < 40; ++i) key("Tab");
    ASSERT_EQ(fokus().fokusirano(), "RibaDugme40");
    EXPECT_TRUE(app::clickTarget(engine(), "RibaDugme40").window) << app::clickTarget(engine(), "RibaDugme40").why;
    for (int i = 0; i < 10; ++i) key("Tab");
    ASSERT_EQ(fokus().fokusirano(), "RibaDugme50");
    EXPECT_TRUE(app::clickTarget(engine(), "RibaDugme50").window);
    key("Tab");
    key("Tab");  // round to Back, then the first fish: back up the roster
    ASSERT_EQ(fokus().fokusirano(), "RibaDugme1");
    EXPECT_TRUE(app::clickTarget(engine(), "RibaDugme1").window);
    // Enter on a fish costs what a tap costs: without the coins, the "no money" sound.
    store().setInt(zorvel::keys::pomoci, 0);
    key("Tab");
    sounds();
    key("Return");
    wait(0.5);
    const auto s = sounds();
    EXPECT_NE(std::find(s.begin(), s.end(), zorvel::sound::nemaPara), s.end());
}

}  // namespace

namespace {

TEST_F(MenuFocus, TheRingIsNoLongerUpOnceARoundIsFlown) {
    key("Tab");
    ASSERT_TRUE(fokus().prstenPrikazan());
    startRound();
    frames(2);
    EXPECT_FALSE(fokus().prstenPrikazan()) << "Space flaps again in the round";
}

}  // namespace

namespace {

// The accessibility page inside the settings dialog, worked by keys alone:
// opened from the card, its toggles flip the option and its tick, and the
// back key steps back to the card before it leaves for the menu.
TEST_F(MenuFocus, AccessibilityPageByKeysAlone) {
    const auto& config = engine().app().configuration();
    auto focusAndPress = [&](const std::string& name) {
        for (int guard = 0; guard < 40 && fokus().fokusirano() != name; ++guard) key("Tab");
        ASSERT_EQ(fokus().fokusirano(), name);
        key("Return");
        frames(1);
        wait(0.5);
    };
    auto part = [&](const char* name) { return engine().find("PodesavanjeDijalog")->child(name); };
    auto tick = [&] { return part("Opcije")->child("SmanjenoKretanjeDugme")->child("Kvacica")->activeSelf(); };
    open(6);
    key("Tab");
    focusAndPress("OpcijeDugme");
    EXPECT_FALSE(part("Panel")->activeSelf()) << "the card gives way to the page";
    EXPECT_EQ(order(), (Order{"OpcijeNazadDugme", "SmanjenoKretanjeDugme", "BezbedneBojeDugme", "VeciTekstDugme"}));
    EXPECT_FALSE(tick());

    focusAndPress("SmanjenoKretanjeDugme");
    EXPECT_TRUE(config.isOn(zorvel::config::reducedMotion));
    EXPECT_TRUE(tick());
    focusAndPress("SmanjenoKretanjeDugme");
    EXPECT_FALSE(config.isOn(zorvel::config::reducedMotion));
    EXPECT_FALSE(tick());
    focusAndPress("SmanjenoKretanjeDugme");

    key("Escape");
    wait(0.5);
    EXPECT_EQ(zorvel::prikazanDijalog(engine()), 6) << "back to the card first";
    EXPECT_TRUE(part("Panel")->activeSelf());
    key("Escape");
    wait(0.5);
    EXPECT_EQ(zorvel::prikazanDijalog(engine()), 0);
    EXPECT_TRUE(config.isOn(zorvel::config::reducedMotion)) << "kept for the run";

    // Opened again, the page shows the option as it is; its own back button returns to the card.
    open(6);
    key("Tab");
    focusAndPress("OpcijeDugme");
    EXPECT_TRUE(tick());
    focusAndPress("OpcijeNazadDugme");
    EXPECT_TRUE(part("Panel")->activeSelf());
}

}  // namespace
