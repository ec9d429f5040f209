#pragma once
// The leaderboard on "GoogleLeaderBord": signs the player in, publishes new
// best scores and opens the board, through the platform's game-services client.
//
// A best score set while signed out is not queued; instead, the first
// sign-in of the process that succeeds (from either path) publishes the
// stored best once, so a best made before the sign-in still reaches the board.

#include <memory>
#include <string>

#include "platform/core/behaviour.hpp"

namespace zorvel {

class GPlaySkripta : public platform::Script<GPlaySkripta> {
public:
    static constexpr const char* kClass = "GPlaySkripta";
    static void reflect(platform::Reflect<GPlaySkripta>& r);

    explicit GPlaySkripta(std::string leaderBoardId = {}) : LeaderBoardId(std::move(leaderBoardId)) {}

    std::string LeaderBoardId;
    bool Logovan = false;

    void start() override;
    void LogujSenaLeaderBord();
    void PublishScore(int Score);
    void ShowLeaderBoard();

private:
    // Runs `then` after a successful sign-in.
    void signIn(bool showAfter);
    void signedIn();
    void report(int score);
    bool bestSent_ = false;
    // Outcomes arrive later; they are dropped once this behaviour is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zorvel
