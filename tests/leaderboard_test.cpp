// The leaderboard: the boards kept on this machine, and "GoogleLeaderBord"
// signing in, publishing and showing through the game-services client.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>

#include "foundation/store_keys.hpp"
#include "platform/render/renderer.hpp"
#include "platform/services/local_leaderboard.hpp"
#include "foundation/configuration.hpp"
#include "services/gplay_skripta.hpp"
#include "tests/services_fixture.hpp"

namespace {

using namespace platform;
using namespace zorvel;
using testing_game::ServicesTest;
using testing_game::TempDir;

// Tests the score board at two levels: LocalLeaderboard directly on a database file, and
// GPlaySkripta through messages in a launched game. A sign-in's outcome arrives only after some
// frames, so tests send a message, play frames and then read Logovan, the log or the labels on the
// host screen. A score published while signed out is dropped, but the stored best is reported at
// the next sign-in. The last test joins both levels by opening the game's own database after the
// game has ended.
std::vector<std::int64_t> scores(const std::vector<LeaderboardEntry>& entries) {
    std::vector<std::int64_t> s;
    for (auto& e : entries) s.push_back(e.score);
    return s;
}

TEST(LocalLeaderboard, BestFirstOneEntryPerScoreKeptInTheFileAcrossReopening) {
    TempDir dir("zorvel-board");
    Log log;
    log.setEcho(false);
    const std::string file = dir.str() + "/settings.db";
    // Declared outside the inner block so that the row's id can be compared after the file is
    // reopened.
    std::int64_t twelve = 0;
    {
        // The board closes at the end of this block, so what the second open finds must have come
        // from the file.
        auto board = LocalLeaderboard::open(file, log);
        ASSERT_TRUE(board);
        for (int s : {5, 12, 7}) EXPECT_TRUE(board->report("glavna", s, 100)->added);
        twelve = board->best("glavna", 1).at(0).id;
        auto again = board->report("glavna", 12, 200);
        EXPECT_FALSE(again->added) << "a score sent again is kept once";
        // A repeat still gives a result, carrying the existing row's id. An empty result is
        // different: the score was refused or could not be written yet.
        EXPECT_EQ(again->id, twelve);
        // A board id is data, not SQL.
        board->report("x'); DROP TABLE leaderboard; --", 99, 300);
    }
    auto again = LocalLeaderboard::open(file, log);
    ASSERT_TRUE(again);
    auto best = again->best("glavna", 3);
    // Reported as 5, 12, 7 and 12 again; read back highest first with a single 12.
    EXPECT_EQ(scores(best), (std::vector<std::int64_t>{12, 7, 5}));
    EXPECT_EQ(best[0].id, twelve);
    EXPECT_EQ(scores(again->best("x'); DROP TABLE leaderboard; --", 10)), std::vector<std::int64_t>{99});
    EXPECT_TRUE(again->best("", 10).empty());
    EXPECT_FALSE(again->report(std::string(300, 'b'), 1, 1)) << "an id past 256 bytes is refused";
}

// Another program writing the file: a report neither waits nor drops the score.
TEST(LocalLeaderboard, AScoreMetByAnotherProgramsLockIsKeptAndWrittenOnceItGoes) {
    TempDir dir("zorvel-board-lock");
    Log log;
    log.setEcho(false);
    const std::string file = dir.str() + "/settings.db";
    // Must be opened before the second connection writes, because that connection inserts into the
    // leaderboard table and does not create it.
    auto board = LocalLeaderboard::open(file, log);
    ASSERT_TRUE(board);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, and the transaction stays open until the
    // COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO leaderboard(board, score, at) VALUES('x', 1, 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (int s : {30, 40}) {
        const auto t0 = std::chrono::steady_clock::now();
        EXPECT_FALSE(board->report("glavna", s, 100));
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(250)) << "the frame waited";
    }
    // A retry while the lock is still held must fail without losing anything, so both scores
    // remain pending.
    board->retryPending();
    EXPECT_EQ(board->pending(), 2u);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    board->retryPending();
    EXPECT_EQ(board->pending(), 0u);
    // The other program's row belongs to board "x" and so does not appear here.
    EXPECT_EQ(scores(board->best("glavna", 5)), (std::vector<std::int64_t>{40, 30}));
}

class Leaderboard : public ServicesTest {
protected:
    void SetUp() override { launchWith(app::HostKind::Test, "", 1, false); }
    // Looked up afresh on each call, so it is still right after a scene load or a relaunch. It
    // dereferences directly, so the object must exist.
    GPlaySkripta& gp() { return *engine().find(names::GoogleLeaderBord)->get<GPlaySkripta>(); }
    void sendGp(platform::Message<void> m) { send(names::GoogleLeaderBord, m); }
    // Overwrites the stored value without comparing, so tests that publish twice must use rising
    // scores to keep it a true best.
    void publish(int score) {
        store().setInt(keys::score, score);  // the round keeps the best before publishing it
        send(names::GoogleLeaderBord, msg::PublishScore, score);
        frames(1);
    }
    // Texts on the host screen (the board when shown).
    std::vector<std::string> screenTexts() {
        std::vector<std::string> out;
        engine().forEachObject([&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            // The host screen's labels are told from the game's by position alone, far out at x
            // above 50000. Inactive objects were skipped above, so a closed board yields no texts.
            if (auto* t = o.get<TextLabel>(); t && o.transform().position().x > 50000) out.push_back(t->text());
        });
        return out;
    }
    // Matches any part of a text, so searching for "7" would also find "17".
    bool screenHas(const std::string& part) {
        for (auto& t : screenTexts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Leaderboard, SurvivesLoadsAndSignsInOnlyWhileSignedOut) {
    engine().loadScene(scene::glavna);
    frames(2);
    ASSERT_TRUE(engine().find(names::GoogleLeaderBord)) << "kept across loads";
    EXPECT_EQ(gp().LeaderBoardId, std::string(config::leaderboardId.defaultValue));
    sendGp(msg::LogujSenaLeaderBord);
    EXPECT_FALSE(gp().Logovan) << "the outcome comes later";
    frames(2);
    EXPECT_TRUE(gp().Logovan);
    // Already signed in, so this request must not reach the service; the count below stays at 1.
    sendGp(msg::LogujSenaLeaderBord);
    frames(2);
    EXPECT_EQ(games().signIns, 1);
}

TEST_F(Leaderboard, ScoresArePublishedOnlyWhenSignedInAndTheStoredBestOnceAtSignIn) {
    publish(7);
    EXPECT_TRUE(logHas("Score: 7 False"));
    EXPECT_FALSE(logHas("saljem skor")) << "dropped, not queued";

    // The 7 was dropped by the board but is still in the store, and the sign-in sends it: the
    // first success line. The 9 published afterwards makes the second.
    sendGp(msg::LogujSenaLeaderBord);
    frames(3);
    EXPECT_EQ(logCount("-------Logovan Sam i saljem skor success: True"), 1)
        << "the best made while signed out reaches the board at the sign-in";
    publish(9);
    frames(1);
    EXPECT_TRUE(logHas("Score: 9 True"));
    EXPECT_EQ(logCount("-------Logovan Sam i saljem skor success: True"), 2);

    sendGp(msg::ShowLeaderBoard);
    frames(1);
    EXPECT_TRUE(logHas("GP Show LeaderBoard id:" + std::string(std::string(config::leaderboardId.defaultValue))));
    auto texts = screenTexts();
    EXPECT_TRUE(screenHas("9")) << "the board lists the published scores";
    EXPECT_TRUE(screenHas("7"));
    EXPECT_TRUE(screenHas("new best")) << "the score reported in this launch is highlighted";
}

TEST_F(Leaderboard, AFailedSignInShowsNothingAndDropsScores) {
    // Must be set before the request, as it decides the outcome that arrives frames later.
    games().signInSucceeds = false;
    sendGp(msg::LogujSenaLeaderBord);
    frames(2);
    EXPECT_FALSE(gp().Logovan);
    publish(4);
    EXPECT_TRUE(logHas("Score: 4 False"));
    // Showing while signed out starts a new sign-in first. That one fails as well, so after three
    // frames there is still no board.
    sendGp(msg::ShowLeaderBoard);
    EXPECT_TRUE(logHas("GP Show LeaderBoard id:")) << "written at once";
    frames(3);
    EXPECT_FALSE(games().boardShown());
    EXPECT_FALSE(logHas("saljem skor"));
}

TEST_F(Leaderboard, ShowingWhileSignedOutSignsInThenShowsAndTheBackKeyClosesIt) {
    // Leaves nothing to report at the sign-in, so the board comes up empty.
    store().setInt(keys::score, 0);
    sendGp(msg::ShowLeaderBoard);
    // Not shown yet: the request waits for the sign-in, which takes frames to finish.
    EXPECT_FALSE(games().boardShown());
    frames(2);
    EXPECT_TRUE(gp().Logovan);
    EXPECT_TRUE(games().boardShown());
    EXPECT_TRUE(screenHas("No scores yet"));
    EXPECT_FALSE(logHas("saljem skor")) << "a best of 0 is not reported";

    platform::InputFrame back;
    back.keysDown.push_back("Escape");
    frames(1, back);
    // Were the key left for the game, one press would close the board and also act on the scene
    // behind it.
    EXPECT_FALSE(engine().input().backPressed()) << "the board takes the back key";
    EXPECT_FALSE(games().boardShown());
    // The board counts as closed straight away, but its labels are checked one frame later.
    frames(1);
    EXPECT_TRUE(screenTexts().empty());
}

TEST_F(Leaderboard, TheBoardKeepsItsScoresAcrossARelaunch) {
    TempDir dir("zorvel-relaunch-board");
    // Replaces the session from SetUp. Both launches use the same folder, which is what carries
    // the scores over.
    launchWith(app::HostKind::Desktop, dir.str());
    sendGp(msg::LogujSenaLeaderBord);
    frames(2);
    publish(3);
    publish(11);
    frames(1);
    launchWith(app::HostKind::Desktop, dir.str());
    // Nobody signs in explicitly in this launch; showing does it, and the sign-in sends the stored
    // 11 again.
    sendGp(msg::ShowLeaderBoard);
    frames(3);
    EXPECT_TRUE(screenHas("11"));
    EXPECT_TRUE(screenHas("3"));
    // The 11 sent again is already on the board, so it must not be highlighted as new.
    EXPECT_FALSE(screenHas("new best")) << "nothing was reported in this launch";
    // Ends the game before its database is opened here, so the file is read after the game has let
    // go of it.
    session.reset();
    Log log;
    log.setEcho(false);
    auto board = LocalLeaderboard::open(dir.str() + "/settings.db", log);
    ASSERT_TRUE(board);
    // The stored best sent again at the second launch's sign-in is not a second entry.
    EXPECT_EQ(scores(board->best(std::string(config::leaderboardId.defaultValue), 10)), (std::vector<std::int64_t>{11, 3}));
}

}  // namespace
