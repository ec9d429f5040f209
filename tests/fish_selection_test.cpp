// The fish selection played through the engine: taps that buy and choose,
// slow presses, drags, glides, Back, and the roster's three states.

#include <filesystem>

#include "foundation/fish_table.hpp"
#include "foundation/store_keys.hpp"
#include "menus/izbor_ribica_kontrola.hpp"
#include "menus/kontrola_svih_riba.hpp"
#include "menus/podesavanje_izbora_ribica.hpp"
#include "platform/render/camera.hpp"
#include "scenes/fish_selection_scene.hpp"
#include "screen/ascpect_test.hpp"
#include "tests/game_fixture.hpp"
#include "tests/temp_dir.hpp"

namespace {

using namespace zorvel;
using platform::InputFrame;
using platform::Vec2;

// The tests drive the selection as a player would, with pointer frames aimed at pixels worked out
// from the cameras, then read the result from the store, the roster's objects, the sounds and the
// log. The usual order is to prepare the store, open(), place the rig, run a frame, and then
// compute a pixel and tap it.
class FishSelectionTest : public testing_game::GameTest {
protected:
    // Looked up afresh on each call, so it follows a relaunch. The result is dereferenced
    // unchecked: the selection must be open, which isOpen() can tell.
    IzborRibicaKontrola& shop() { return *engine().find("IzborRibica")->get<IzborRibicaKontrola>(); }
    platform::Camera& roster() { return *shop().kameraZaFishShop; }
    void open() {
        send(names::Dijalozi, msg::KojiDijalog, 4);
        frames(1);
    }
    bool isOpen() { return static_cast<bool>(engine().find("IzborRibica")); }
    float rigY() { return shop().NasaKamera->transform().position().y; }
    // Sets the height directly, past the limits a drag obeys, and starts no glide.
    void putRig(float y) {
        auto p = shop().NasaKamera->transform().position();
        shop().NasaKamera->transform().setPosition({p.x, y, p.z});
    }
    // Window pixel (y from the top) where a world point shows through a camera.
    static Vec2 pixel(platform::Camera& c, platform::Vec3 world) {
        auto s = c.worldToScreenPoint(world);
        // The camera counts y from the bottom and the pointer from the top of a window 960 high:
        // camera y 620 becomes pixel 340. On another height this would be wrong.
        return {s.x, 960 - s.y};
    }
    // Depends on where the rig stands now, so take the pixel again after the roster has moved.
    Vec2 fishAt(int n) { return pixel(roster(), engine().find("RibaDugme" + std::to_string(n))->transform().position()); }
    Vec2 backAt() { return pixel(*shop().kameraFiksna, engine().find("BackDugme")->transform().position()); }

    // One frame of hand-made pointer input. With both flags false the pointer merely stays at its
    // place, which between a press and a release means a hold.
    void step(bool press, bool release, Vec2 at) {
        InputFrame f;
        f.pointerPressed = press;
        f.pointerReleased = release;
        f.pointerPosition = at;
        engine().frame(kFrame, f);
    }
    // Ownership is the fish's own number stored under its key, so this grants a fish without
    // touching the coins.
    void own(int n) { store().setInt(keys::zadnjaKupljenaRibaR(n), n); }
    // The index of the first active picture among the three is the state, comparable with
    // kNekupljena, kKupljena and kIzabrana; -1 means that none is showing.
    int state(int n) {
        auto* e = engine().find("Ribica" + std::to_string(n))->get<KontrolaPojedinacnihRibica>();
        for (int j = 0; j < 3; ++j)
            if (e->Deca[static_cast<std::size_t>(j)]->activeInHierarchy()) return j;
        return -1;
    }
    std::string coinsShown() { return shop().ukupnoNovcica->text(); }
};

// The cases sit around the price: fish 7 costs 100, so 100 coins buy it and leave 0 while 99 do
// not. Fish 2 costs 10 and is refused at 5, at zero and at a negative balance.
TEST_F(FishSelectionTest, ATapBuysWithEnoughCoinsAndOnlyThen) {
    struct Case {
        int coins;
        int fish;
        bool bought;
    } cases[] = {{100, 7, true}, {99, 7, false}, {101, 8, true}, {0, 2, false}, {-50, 2, false}, {5, 2, false}};
    for (auto c : cases) {
        // A fresh store for each case: fish 7, bought in the first, must be unowned again in the
        // second.
        launch();
        store().setInt(keys::pomoci, c.coins);
        open();
        // A page holds six fish, counted from 1: fish 7 gives 6 / 6 = stop 1, fish 2 gives 1 / 6 =
        // stop 0. The card must be in view before it can be tapped.
        putRig(shop().PozicijeKamere[static_cast<std::size_t>((c.fish - 1) / 6)].y);
        frames(1);
        // Taken before the tap, because a refusal shakes the badge away from this place.
        const float home = shop().ukupnoNovcica->gameObject().parent()->transform().localPosition().x;
        // Reading the sounds also empties the list, so the check below sees just those of the tap.
        sounds();
        tap(fishAt(c.fish).x, fishAt(c.fish).y);
        // A tap on a fish acts after a short delay, not in its own frame; checking sooner would
        // find nothing changed.
        wait(0.35);
        const std::string at = std::to_string(c.coins) + " coins, fish " + std::to_string(c.fish);
        if (c.bought) {
            const int left = c.coins - fish::entry(c.fish).price;
            EXPECT_EQ(store().getInt(keys::pomoci), left) << at;
            EXPECT_EQ(coinsShown(), std::to_string(left)) << at << ": the balance on screen goes down at once";
            EXPECT_EQ(store().getInt(keys::zadnjaKupljenaRibaR(c.fish)), c.fish) << at;
            EXPECT_EQ(store().getInt(keys::kojaRibicaIzabrana), c.fish) << at;
            EXPECT_EQ(state(c.fish), KontrolaPojedinacnihRibica::kIzabrana) << at;
            // Fish 1 was the choice until now and needs no purchase, so it drops back to owned.
            EXPECT_EQ(state(1), KontrolaPojedinacnihRibica::kKupljena) << at;
            EXPECT_EQ(sounds(), std::vector<int>{sound::izbor}) << at;
        } else {
            EXPECT_EQ(store().getInt(keys::pomoci), c.coins) << at;
            EXPECT_EQ(coinsShown(), std::to_string(c.coins)) << at;
            // Asks for the key itself: a refusal must not leave even a zero behind.
            EXPECT_FALSE(store().has(keys::zadnjaKupljenaRibaR(c.fish))) << at;
            EXPECT_EQ(store().getInt(keys::kojaRibicaIzabrana), 1) << at;
            EXPECT_EQ(state(c.fish), KontrolaPojedinacnihRibica::kNekupljena) << at;
            EXPECT_EQ(sounds(), std::vector<int>{sound::nemaPara}) << at;
            EXPECT_TRUE(logHas("Nemas pare")) << at;
            // The balance shakes and flushes red, then settles as it was.
            platform::GameObject& badge = *shop().ukupnoNovcica->gameObject().parent();
            frames(5);
            // Turning red shows as a loss of green, which is 1.0 at rest. Five frames land inside
            // the flush, and the half second after them outlasts it.
            EXPECT_LT(shop().ukupnoNovcica->material().color.g, 0.6f) << at;
            wait(0.5);
            EXPECT_FLOAT_EQ(badge.transform().localPosition().x, home) << at;
            EXPECT_FLOAT_EQ(shop().ukupnoNovcica->material().color.g, 1.0f) << at;
        }
        // For a balance of -50 the bound is -50, for a positive one it is 0: a tap may not create
        // or deepen a debt.
        EXPECT_GE(store().getInt(keys::pomoci), std::min(c.coins, 0)) << "never below where it was";
    }
}

// Uses a data directory of its own in place of the fixture's session, so that a second session can
// read what the first one saved.
TEST_F(FishSelectionTest, AnOwnedFishIsChosenFreeAndTheChoiceSurvivesARelaunch) {
    const testing_game::TempDir temp("zorvel-fish");
    const auto dir = temp.path / "data";
    app::SessionConfig c;
    c.dataDir = dir.string();
    c.echoLog = false;
    session = std::make_unique<app::GameSession>(c);
    frames(2);
    store().setInt(keys::pomoci, 40);
    // Ownership and choice are written before open(), since the states are checked right after
    // opening, without a tap.
    own(3);
    store().setInt(keys::kojaRibicaIzabrana, 3);
    open();
    EXPECT_EQ(state(3), KontrolaPojedinacnihRibica::kIzabrana);
    EXPECT_EQ(state(1), KontrolaPojedinacnihRibica::kKupljena);
    EXPECT_EQ(state(2), KontrolaPojedinacnihRibica::kNekupljena);
    sounds();
    // Ends on fish 3, the choice that the relaunch below must find.
    for (int n : {1, 1, 3}) {  // an owned fish, the chosen one again, then back
        tap(fishAt(n).x, fishAt(n).y);
        wait(0.35);
        EXPECT_EQ(store().getInt(keys::kojaRibicaIzabrana), n);
        EXPECT_EQ(store().getInt(keys::pomoci), 40) << "choosing costs nothing";
        EXPECT_EQ(state(n), KontrolaPojedinacnihRibica::kIzabrana);
        EXPECT_EQ(sounds(), std::vector<int>{sound::izbor});
        EXPECT_TRUE(logHas("Vec Kupljena " + std::to_string(n)));
    }
    // The first session must be gone before the second opens the same directory. Assigning
    // straight away would build the new one while the old one still lived.
    session.reset();
    session = std::make_unique<app::GameSession>(c);
    frames(2);
    EXPECT_EQ(store().getInt(keys::kojaRibicaIzabrana), 3);
    auto& models = *engine().find(names::KontrolaRibiica)->get<PodesavanjeIzboraRibica>();
    // The models count from 0, so fish 3 is at index 2.
    EXPECT_TRUE(models.Ribice[2]->activeInHierarchy()) << "the relaunched round flies fish 3";
    // Closed by hand because temp is destroyed at the end of this body, before the fixture's
    // session would be.
    session.reset();
}

// The limit lies between 0.27 and 0.32 s of holding. No coins are set here, so the starting
// balance has to cover fish 2's price of 10.
TEST_F(FishSelectionTest, OnlyAQuickTapCounts) {
    struct Case {
        double held;
        bool bought;
    } cases[] = {{0.1, true}, {0.27, true}, {0.32, false}, {1.0, false}};
    for (auto c : cases) {
        launch();
        open();
        const Vec2 at = fishAt(2);
        step(true, false, at);
        // Measured on the engine's clock, from the end of the press frame. The tiny margin in the
        // loop keeps rounding from adding one more held frame.
        const double until = engine().time().realtimeSinceStartup() + c.held;
        while (engine().time().realtimeSinceStartup() < until - 1e-9) step(false, false, at);
        step(false, true, at);
        wait(0.4);
        EXPECT_EQ(store().has(keys::zadnjaKupljenaRibaR(2)), c.bought) << "held " << c.held << " s";
    }
    // Lifted over another fish: nothing either.
    launch();
    open();
    step(true, false, fishAt(2));
    // Released in the very next frame, so the press is quick enough and just the change of card
    // can void it.
    step(false, true, fishAt(3));
    wait(0.4);
    EXPECT_FALSE(store().has(keys::zadnjaKupljenaRibaR(2)));
    EXPECT_FALSE(store().has(keys::zadnjaKupljenaRibaR(3)));
}

TEST_F(FishSelectionTest, DragsStopAtTheEndsAndGlideToTheNearestEndStop) {
    open();
    const Vec2 start{270, 480};
    // Leaves the pointer down, so the caller has to release it. The many held frames give the rig
    // time to catch up with the finger.
    auto dragTo = [&](float toY, int frameCount) {
        step(true, false, start);
        for (int i = 0; i < frameCount; ++i) step(false, false, {270, toY});
    };
    dragTo(-40000, 60);  // far up past the end: the rig goes down to its floor
    EXPECT_FLOAT_EQ(rigY(), -45.0f);
    step(false, true, {270, -40000});
    dragTo(40000, 60);
    // The upper limit is half a unit above stop 0, which lies at height 0.
    EXPECT_NEAR(rigY(), 0.5f, 1e-4f);
    step(false, true, {270, 40000});

    // Released at -1.2: halves the way to stop 0 each frame and stops within 0.05.
    frames(30);  // the glide from the last release is over
    putRig(-1.2f);
    step(true, false, start);
    step(false, true, start);
    // The release frame picks the stop and raises the flag but does not move the rig yet: the
    // first height recorded below is already the first halving.
    EXPECT_TRUE(shop().podesikameru);
    EXPECT_EQ(shop().PodesiGde, 0);
    std::vector<float> heights;
    // From -1.2 the heights run -0.6, -0.3, -0.15, -0.075, -0.0375, so five frames are enough. The
    // cap of 20 ends the loop if the glide does not.
    while (shop().podesikameru && heights.size() < 20) {
        frames(1);
        heights.push_back(rigY());
    }
    ASSERT_FALSE(heights.empty());
    EXPECT_NEAR(heights[0], -0.6f, 1e-4f);
    EXPECT_LT(std::fabs(heights.back()), 0.05f);
    ASSERT_GT(heights.size(), 1u);
    EXPECT_GE(std::fabs(heights[heights.size() - 2]), 0.05f) << "not a frame early";
    const float stopped = rigY();
    frames(5);
    EXPECT_EQ(rigY(), stopped) << "the glide is over";

    struct Case {
        float releasedAt;
        bool glides;
        int stop;
    } cases[] = {{0.9f, true, 0}, {-1.5f, true, 0}, {-1.6f, false, 0}, {-20, false, 0}, {-42.1f, true, 8}, {-44.5f, true, 8}, {-41.9f, false, 0}};
    for (auto c : cases) {
        // Both fields are cleared so that a case without a glide cannot pass or fail on what the
        // case before it left.
        shop().podesikameru = false;
        shop().PodesiGde = 0;
        putRig(c.releasedAt);
        step(true, false, start);
        step(false, true, start);
        EXPECT_EQ(shop().podesikameru, c.glides) << c.releasedAt;
        // Long enough for a glide to finish, and for a rig that should stay put to give itself
        // away if it drifts.
        frames(30);
        if (c.glides) {
            EXPECT_EQ(shop().PodesiGde, c.stop) << c.releasedAt;
            EXPECT_NEAR(rigY(), shop().PozicijeKamere[static_cast<std::size_t>(c.stop)].y, 0.05f) << c.releasedAt;
        } else {
            EXPECT_FLOAT_EQ(rigY(), c.releasedAt) << "stays where it was left";
        }
    }
}

TEST_F(FishSelectionTest, TheMouseWheelMovesAStopANotchAndStopsAtTheEnds) {
    launch();
    open();
    const auto& stops = shop().PozicijeKamere;
    // Fifty fish at six to a page make nine stops, the last page holding two.
    ASSERT_EQ(stops.size(), 9u);
    // A negative count goes down the roster, one stop a notch. The 30 frames let the glide end
    // before the height is read.
    const auto turn = [&](int notches) {
        InputFrame f;
        f.wheel = notches;
        engine().frame(kFrame, f);
        frames(30);
    };
    EXPECT_NEAR(rigY(), stops[0].y, 0.05f);
    turn(-1);  // towards the user: down the roster
    EXPECT_NEAR(rigY(), stops[1].y, 0.05f);
    turn(-3);
    EXPECT_NEAR(rigY(), stops[4].y, 0.05f);
    turn(-20);
    EXPECT_NEAR(rigY(), stops[8].y, 0.05f) << "the last stop";
    turn(2);
    EXPECT_NEAR(rigY(), stops[6].y, 0.05f);
    // From where a drag left it, the nearest stop counts.
    putRig(stops[2].y - 1.0f);
    // The rig is one unit below stop 2, which is still the nearest, so one notch up leads to stop
    // 1.
    turn(1);
    EXPECT_NEAR(rigY(), stops[1].y, 0.05f);
    turn(5);
    EXPECT_NEAR(rigY(), stops[0].y, 0.05f) << "the first stop";
}

// The stop is (fish - 1) / 6: 48 gives 7 and 49 gives 8. The unowned 44 falls back to fish 1 and
// so to stop 0.
TEST_F(FishSelectionTest, OpeningShowsTheChosenFishsRow) {
    struct Case {
        int fish;
        bool owned;
        int stop;
    } cases[] = {{1, true, 0}, {6, true, 0}, {7, true, 1}, {44, true, 7}, {48, true, 7}, {49, true, 8}, {50, true, 8}, {44, false, 0}};
    for (auto c : cases) {
        launch();
        if (c.owned) own(c.fish);
        store().setInt(keys::kojaRibicaIzabrana, c.fish);
        open();
        // Compared without the glide's tolerance: the rig is placed on the stop at opening, not
        // sent gliding there.
        EXPECT_FLOAT_EQ(rigY(), shop().PozicijeKamere[static_cast<std::size_t>(c.stop)].y) << c.fish;
        const Vec2 at = fishAt(c.owned ? c.fish : 1);
        EXPECT_GT(at.y, 960 * 0.19f) << c.fish << " is in view";
        EXPECT_LT(at.y, 960 * 0.81f) << c.fish << " is in view";
    }
}

TEST_F(FishSelectionTest, BackReturnsToTheMenuAndNeverBuysTheFishBehindIt) {
    // Plenty of coins, so that a lack of money cannot be the reason why the hidden fish stays
    // unbought.
    store().setInt(keys::pomoci, 5000);
    open();
    // Park the roster so that a fish card lies under the Back button.
    const float behind = roster().screenToWorldPoint({backAt().x, 960 - backAt().y, 10}).y;
    // Shifts the rig by the gap between fish 5 and the point now under Back. With the card at -5
    // and that point at -7, the rig rises by 2 and the two meet.
    putRig(rigY() + (engine().find("RibaDugme5")->transform().position().y - behind));
    frames(1);
    const int hidden = IzborRibicaKontrola::brojRibe(shop().RaycastFunct({backAt().x, 960 - backAt().y}));
    ASSERT_TRUE(hidden >= 4 && hidden <= 6) << "a card of the second row lies behind Back";
    // A card of the same row that is not the one under Back.
    const int first = hidden == 4 ? 5 : 4;

    sounds();
    tap(fishAt(first).x, fishAt(first).y);  // a quick tap on a fish, then Back within 0.3 s
    tap(backAt().x, backAt().y);
    EXPECT_TRUE(isOpen()) << "Back waits 0.34 s";
    wait(0.4);
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(store().has(keys::zadnjaKupljenaRibaR(hidden))) << "the fish behind Back";
    EXPECT_EQ(store().getInt(keys::zadnjaKupljenaRibaR(first)), first) << "the fish tapped first";
    // The button sounds at its tap, while the earlier tap on the fish is still waiting; the
    // purchase sounds later, and Back does not cancel it.
    EXPECT_EQ(sounds(), (std::vector<int>{sound::dugme, sound::izbor}));

    open();
    InputFrame esc;
    esc.keysDown = {"Escape"};
    // One frame is enough here, as the key skips the button's delay.
    engine().frame(kFrame, esc);
    EXPECT_FALSE(isOpen()) << "the back key returns at once";
    EXPECT_TRUE(logHas("Vracam se u prvi ekran"));
}

// Zero means no fish. A leading zero is accepted, but a sign, a trailing letter or a number
// outside 1 to 50 is not.
TEST(FishSelection, FishButtonNamesCarryANumberFromOneToFifty) {
    struct Case {
        const char* name;
        int fish;
    } cases[] = {{"RibaDugme1", 1},   {"RibaDugme50", 50}, {"RibaDugme07", 7}, {"RibaDugme0", 0},  {"RibaDugme51", 0},
                 {"RibaDugme", 0},    {"RibaDugmex", 0},   {"RibaDugme-3", 0}, {"RibaDugme123", 0}, {"RibaDugme2a", 0},
                 {"BackDugme", 0},    {"", 0}};
    for (auto c : cases) EXPECT_EQ(IzborRibicaKontrola::brojRibe(c.name), c.fish) << c.name;
}

// The roster's rows are evenly spaced, within a page and from page to page.
TEST_F(FishSelectionTest, RowsAreEvenlySpaced) {
    open();
    std::vector<float> rows;
    // Takes the first card of each row of three: 1, 4, 7 and so on to 49. The step from 4 to 7
    // crosses from one page to the next.
    for (int n = 1; n <= 50; n += 3) rows.push_back(engine().find("RibaDugme" + std::to_string(n))->transform().position().y);
    ASSERT_GE(rows.size(), 4u);
    const float pitch = rows[0] - rows[1];
    EXPECT_GT(pitch, 2.42f) << "cards do not touch";
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_NEAR(rows[i - 1] - rows[i], pitch, 1e-4f) << "after row " << i - 1;
}

TEST_F(FishSelectionTest, OnlyCardsReachingIntoTheViewAreDrawn) {
    open();
    auto drawn = [&](int fish) { return engine().find("RibaDugme" + std::to_string(fish))->get<platform::Renderer>()->enabled(); };
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(drawn(n)) << n;
    for (int n : {7, 12, 25, 50}) EXPECT_FALSE(drawn(n)) << n;
    putRig(-0.6f);
    // The renderers are switched during a frame, so the new height needs one before it is checked.
    frames(1);
    EXPECT_TRUE(drawn(7)) << "the next page's top row as it scrolls into view";
    EXPECT_FALSE(drawn(10)) << "its bottom row is still out of view";
    putRig(shop().PozicijeKamere[8].y);
    frames(1);
    EXPECT_FALSE(drawn(1));
    EXPECT_TRUE(drawn(49));
    EXPECT_TRUE(drawn(50));
    // A label and a state picture of a card out of view are not drawn either.
    EXPECT_FALSE(engine().find("Cena3")->get<platform::Renderer>()->enabled());
}

TEST_F(FishSelectionTest, TallScreensGiveTheRosterItsMiddleBand) {
    session.reset();
    app::SessionConfig c;
    c.echoLog = false;
    // 1170 to a width of 540 is about 2.17 to 1, well beyond 16:9.
    c.screenHeight = 1170;
    session = std::make_unique<app::GameSession>(c);
    frames(2);
    ASSERT_TRUE(flags::ascpectTest::iphoneX);
    open();
    frames(1);
    // The roster as on a 9:16 screen, inside the band: the same scale and whole rows.
    const auto band = *tallScreenBand(540, 1170);
    EXPECT_FLOAT_EQ(roster().orthographicSize, scenes::fishshop::kRosterSize);
    // The scene's viewport is a fraction of the screen and becomes the same fraction of the band.
    // A band from 0.1 with height 0.8 would put a view starting at 0.2 at 0.1 + 0.2 * 0.8 = 0.26.
    EXPECT_FLOAT_EQ(roster().rect.y, band.y + scenes::fishshop::kRosterView.y * band.h);
    EXPECT_FLOAT_EQ(roster().rect.h, scenes::fishshop::kRosterView.h * band.h);
    // A window that stops being tall gets the scene's viewport back.
    engine().screen().resize(540, 960);
    EXPECT_EQ(roster().rect, scenes::fishshop::kRosterView);
}

}  // namespace
