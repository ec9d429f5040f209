// First-run defaults and the sound switch, through real launches on one data folder.

#include <sqlite3.h>

#include <filesystem>

#include "foundation/prvascena.hpp"
#include "foundation/store_keys.hpp"
#include "tests/game_fixture.hpp"
#include "tests/temp_dir.hpp"

namespace {

using namespace zorvel;

// Checks what the settings store holds after a game is launched, changed and launched again on the
// same folder. A launch is a new GameSession in the test's own process: launch() ends the running
// one, builds the next, plays a frame and returns its store. Tests write through that store and
// read the result from the next launch's store, or damage the database file between two launches.
// The sound switch is static and lies outside the store, so it is checked separately.
class SavedStateTest : public ::testing::Test {
protected:
    testing_game::TempDir temp{"zorvel-state"};
    std::filesystem::path dir = temp.path / "data";  // made by the first launch
    void TearDown() override { session.reset(); }
    // A launch on the test's data folder; the first frame hands over to the main scene.
    platform::SettingsStore& launch() {
        // Assigning the new session would build it before the old one is destroyed, so without
        // this two games would be open on the folder at once. Store references from an earlier
        // launch end here.
        session.reset();
        app::SessionConfig c;
        c.dataDir = dir.string();
        c.echoLog = false;
        session = std::make_unique<app::GameSession>(c);
        session->engine().frame(1.0 / 60);
        return session->store();
    }
    std::unique_ptr<app::GameSession> session;
};

TEST_F(SavedStateTest, FreshInstallWritesExactlySixKeysAndSoundIsOn) {
    auto& s = launch();
    std::vector<std::string> keys;
    for (auto& [k, v] : s.entries()) keys.push_back(k);
    // The expected keys are in alphabetical order, which relies on entries() giving them sorted.
    EXPECT_EQ(keys, (std::vector<std::string>{"jezik", "kojaRibicaIzabrana", "pomoci", "prviput", "zadnjaKupljenaRibaR1", "zvuk"}));
    EXPECT_EQ(s.getInt(keys::pomoci), 100);
    EXPECT_EQ(s.getText(keys::zvuk), "ukljucen");
    EXPECT_EQ(s.getText(keys::prviput), "sdasda");
    EXPECT_EQ(s.getText(keys::jezik), "engleski");
    EXPECT_EQ(s.getInt(keys::kojaRibicaIzabrana), 1);
    EXPECT_EQ(s.getInt("zadnjaKupljenaRibaR1"), 1);
    EXPECT_TRUE(prvascena::ukljmuz);
}

TEST_F(SavedStateTest, SecondLaunchKeepsValuesAndMarksTheRelaunch) {
    launch().setInt(keys::pomoci, 37);  // as if spent; written in a frame like the game does
    session->engine().frame(1.0 / 60);
    auto& s = launch();
    EXPECT_EQ(s.getInt(keys::pomoci), 37);
    // This key is not among the six of a fresh install, so its 1 comes from the second launch.
    EXPECT_EQ(s.getInt(keys::prviputreklmae), 1);
    EXPECT_EQ(s.getText(keys::zvuk), "ukljucen");
}

TEST_F(SavedStateTest, UnknownSoundTextLeavesSoundOffForTheProcess) {
    launch().remove(keys::zvuk);
    session->engine().frame(1.0 / 60);
    launch();
    EXPECT_FALSE(prvascena::ukljmuz) << "a missing \"zvuk\" with \"prviput\" present keeps the process default";
    session->engine().send(session->engine().find(names::Zvuci), msg::PustiZvuk, 9);
    EXPECT_TRUE(session->engine().audio().takePlayed().empty());
}

TEST(SoundSwitch, MirrorsOnlyTheTwoKnownTexts) {
    // The two known texts start from the opposite state, so the switch has to act. The others must
    // leave the state they found; a capital or a trailing space is enough to make a text unknown.
    struct Case {
        bool before;
        const char* text;
        bool after;
    } cases[] = {{false, "ukljucen", true}, {true, "iskljucen", false}, {true, "", true},
                 {false, "", false},      {true, "Ukljucen", true},   {false, "ukljucen ", false}};
    for (auto& c : cases) {
        platform::MemoryStore store;
        store.setText(keys::zvuk, c.text);
        prvascena::ukljmuz = c.before;
        prvascena::readSoundSwitch(store);
        EXPECT_EQ(static_cast<bool>(prvascena::ukljmuz), c.after) << "\"" << c.text << "\" from " << c.before;
    }
    prvascena::ukljmuz = false;
}

}  // namespace

namespace {

TEST_F(SavedStateTest, OutOfRangeValuesGoBackToTheirFallbackOneLineEachTheRestKept) {
    // The fallback goes by key and need not be the first-launch value: 51 becomes 1 for
    // kojaRibicaIzabrana but 0 for RibicazaDuel, and a pomoci of -40 becomes 0, not 100. Text
    // under a number's key is not converted, so "7" gives 1.
    struct Case {
        std::string_view key;
        platform::StoreValue stored;
        int after;
    } cases[] = {
        {keys::kojaRibicaIzabrana, std::int32_t{0}, 1},   {keys::kojaRibicaIzabrana, std::int32_t{-5}, 1},
        {keys::kojaRibicaIzabrana, std::int32_t{51}, 1},  {keys::pomoci, std::int32_t{-40}, 0},
        {keys::RibicazaDuel, std::int32_t{51}, 0},        {keys::score, std::int32_t{-1}, 0},
        {keys::sesije, std::string("many"), 0},           {keys::kojaRibicaIzabrana, std::string("7"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        std::filesystem::remove_all(dir);
        auto& s = launch();
        s.setInt(keys::zadnjaKupljenaRibaR(7), 7);
        s.setInt("trenutniSkor", 12);
        if (auto* i = std::get_if<std::int32_t>(&c.stored))
            s.setInt(c.key, *i);
        else
            s.setText(c.key, std::get<std::string>(c.stored));
        // A copy, since the next launch destroys the store behind s.
        const auto before = s.entries();

        auto& again = launch();
        EXPECT_EQ(again.getInt(c.key), c.after);
        int lines = 0;
        for (auto& l : session->log().recent()) lines += l.find("\"" + std::string(c.key) + "\" held") != std::string::npos;
        EXPECT_EQ(lines, 1);
        for (auto& [k, v] : before) {
            // The key under test was replaced, and prviputreklmae is set by the second launch
            // itself.
            if (k == c.key || k == keys::prviputreklmae) continue;
            EXPECT_EQ(again.entries().at(k), v) << k << " is kept";
        }

        // A third launch stays quiet only if the fallback was written back to the store.
        launch();
        for (auto& l : session->log().recent()) EXPECT_EQ(l.find(" held "), std::string::npos) << "said once: " << l;
    }
}

TEST_F(SavedStateTest, ANegativeBalanceSetSinceLaunchCountsAsNoneAtTheRoundEnd) {
    auto& s = launch();
    session->engine().frame(1.0 / 60);
    // Set after the launch, so the range check made at launch can't have dealt with it and the
    // round's end has to.
    s.setInt(keys::pomoci, -5);
    auto& fish = *session->engine().find(names::SveRibe)->get<KontrolaRibe>();
    session->engine().send(session->engine().find(names::SveRibe), msg::PodesiPrviPut);
    fish.score = 3;
    fish.Krajigre();
    session->engine().frame(1.0 / 60);
    // 0 + 3; adding to the stored -5 would give -2.
    EXPECT_EQ(s.getInt(keys::pomoci), 3);
}

}  // namespace

namespace {

// A damaged "prviput" (a real, a blob, NULL, or gone) makes the defaults run
// again: they may add what is missing, never replace what a player has.
TEST_F(SavedStateTest, ADamagedMarkerKeyLeavesThePlayersValuesAsTheyWere) {
    for (const char* marker : {"1.5", "x'00ff'", "NULL", ""}) {
        SCOPED_TRACE(*marker ? marker : "deleted");
        std::filesystem::remove_all(dir);
        auto& s = launch();
        s.setInt(keys::pomoci, 4321);
        s.setText(keys::jezik, "srpski");
        s.setInt(keys::kojaRibicaIzabrana, 7);
        s.setInt(keys::zadnjaKupljenaRibaR(7), 1);
        s.setInt(keys::score, 17);
        session->engine().frame(1.0 / 60);
        session.reset();

        // setInt and setText write numbers and texts only, so the damage is done through SQLite,
        // after the session has been closed.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "settings.db").c_str(), &db), SQLITE_OK);
        // The marker goes in unquoted, so SQLite reads it as a real, a blob or NULL; in quotes it
        // would be text.
        const std::string change = *marker ? std::string("UPDATE kv SET value = ") + marker + " WHERE key = 'prviput'"
                                           : std::string("DELETE FROM kv WHERE key = 'prviput'");
        ASSERT_EQ(sqlite3_exec(db, change.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        // The first launch meets the damage and writes the marker back; the second shows that the
        // values also outlast a start from the repaired store.
        for (int launches = 0; launches < 2; ++launches) {
            auto& again = launch();
            EXPECT_EQ(again.getInt(keys::pomoci), 4321);
            EXPECT_EQ(again.getText(keys::jezik), "srpski");
            EXPECT_EQ(again.getInt(keys::kojaRibicaIzabrana), 7);
            EXPECT_EQ(again.getInt(keys::score), 17);
            EXPECT_EQ(again.getText(keys::prviput), "sdasda") << "the marker is written back";
        }
    }
}

}  // namespace
