/*
 * Connects the leaderboard messages to the game-services client. Sign-in and score results come
 * back through callbacks, so each one holds a weak reference to alive_ and checks it before
 * touching the object. Logovan decides the path: a new score is published only while it is true,
 * and opening the board while it is false goes through sign-in first. Both sign-in paths end in
 * signedIn(), where bestSent_ limits the catch-up publish to one.
 */
#include "services/gplay_skripta.hpp"

#include "foundation/messages.hpp"
#include "foundation/store_keys.hpp"
#include "platform/engine/engine.hpp"

namespace zorvel {

namespace {
const char* trueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

void GPlaySkripta::reflect(platform::Reflect<GPlaySkripta>& r) {
    r.message(msg::LogujSenaLeaderBord, &GPlaySkripta::LogujSenaLeaderBord)
        .message(msg::PublishScore, &GPlaySkripta::PublishScore)
        .message(msg::ShowLeaderBoard, &GPlaySkripta::ShowLeaderBoard)
        .field("LeaderBoardId", &GPlaySkripta::LeaderBoardId)
        .field("Logovan", &GPlaySkripta::Logovan);
}

void GPlaySkripta::start() {
    keepAcrossLoads();
    auto& games = *engine().clients().games;
    games.setDebugLogging(true);
    games.activate();
}

void GPlaySkripta::signIn(bool showAfter) {
    std::weak_ptr<bool> alive = alive_;
    engine().clients().games->signIn([this, alive, showAfter](bool success) {
        // The expiry test must come first: once the behaviour is gone, this dangles and signedIn()
        // would write to freed memory.
        if (alive.expired() || !success) return;
        signedIn();
        if (showAfter) engine().clients().games->showLeaderboard(LeaderBoardId);
    });
}

void GPlaySkripta::signedIn() {
    Logovan = true;
    if (bestSent_) return;
    // Set before the store is read, so a stored best of 0 uses up the one chance too; later scores
    // go through PublishScore, since Logovan is already true.
    bestSent_ = true;
    const int best = store().getInt(keys::score);
    if (best > 0) report(best);
}

void GPlaySkripta::LogujSenaLeaderBord() {
    if (Logovan) return;
    signIn(false);
}

void GPlaySkripta::report(int score) {
    std::weak_ptr<bool> alive = alive_;
    engine().clients().games->reportScore(score, LeaderBoardId, [this, alive](bool success) {
        if (alive.expired()) return;
        log(std::string("-------Logovan Sam i saljem skor success: ") + trueFalse(success));
    });
}

void GPlaySkripta::PublishScore(int Score) {
    log("Score: " + std::to_string(Score) + " " + trueFalse(Logovan));
    if (!Logovan) return;
    report(Score);
}

void GPlaySkripta::ShowLeaderBoard() {
    if (Logovan)
        engine().clients().games->showLeaderboard(LeaderBoardId);
    else
        signIn(true);
    log("GP Show LeaderBoard id:" + LeaderBoardId);
}

}  // namespace zorvel
