#pragma once
// The desktop's game-services client when an online board (the board server)
// is configured. It keeps the local board of DesktopGameServices as it is
// (signed in at once, every score kept on this computer) and adds the
// online one:
// - a round token is fetched ahead, so the next load of the main scene can
//   seed its round with the board's seed (takeSeed);
// - at each score reported (a new best) that round's recording is sent;
//   the submission waits in the settings store under pendingPrefix() until
//   the board answers accepted or refused, so a crash, a kill or a board
//   that is down loses none; transient failures are retried with growing
//   pauses;
// - the board screen shows the online top 10 and the player's own rank, or
//   the local board with one line saying the online one cannot be reached.
// Every network call runs on a thread of its own; the game thread only
// trades messages with it in frame().

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/input/recording.hpp"
#include "platform/hosts/desktop_services.hpp"
#include "platform/hosts/host_panels.hpp"

namespace platform {

struct OnlineBoardSettings {
    std::string url;             // http://host:port
    std::string board = "main";
    std::string name;            // the display name sent
};

// The entries of the language assets the board screen shows.
enum class BoardText { Title = 33, YourRank = 34, NotRanked = 35, Unreachable = 36, NotSet = 37 };

class OnlineGameServices : public GameServicesClient {
public:
    OnlineGameServices(Log& log, HostScreen& screen, std::unique_ptr<DesktopGameServices> local, OnlineBoardSettings settings);
    ~OnlineGameServices() override;

    void setDebugLogging(bool on) override { local_->setDebugLogging(on); }
    void activate() override { local_->activate(); }
    void signIn(std::function<void(bool)> done) override { local_->signIn(std::move(done)); }
    void reportScore(std::int64_t score, std::string_view leaderboardId, std::function<void(bool)> done) override;
    void showLeaderboard(std::string_view leaderboardId) override;
    void frame(Engine& engine, InputFrame& input, std::vector<Completion>& due) override;

    // Set by the app: the round being flown, and the board screen's texts.
    std::function<std::optional<Recording>()> currentRound;
    std::function<std::string(Engine&, BoardText)> text;

    // The seed of a round token waiting, which the round about to begin takes; nullopt when none waits.
    std::optional<std::uint32_t> takeSeed();
    bool reachable() const { return reachable_; }
    // A round token waits for the next load of the main scene to seed it.
    bool tokenWaiting() const { return waitingToken_.has_value(); }
    std::size_t waiting() const { return pendingCount_; }
    bool onlineBoardShown() const { return onlineShown_; }

    // Marks the player's own row: the one at the rank the board gave this
    // install, with its best (names are not unique). False when no row shown is
    // the player's: not ranked, ranked below the rows, or the board moved
    // between the two answers.
    static bool markOwnRow(std::vector<panels::BoardRow>& rows, std::optional<int> ownRank, std::optional<long long> ownBest);

    // Store keys, after the product's file stem: "<stem>BoardPending.<n>", "<stem>BoardInstall".
    static const std::string& pendingPrefix();
    static const std::string& installKey();
    static constexpr std::size_t kMostWaiting = 20;

private:
    struct Job {
        enum Kind { Connect, Token, Send, Board } kind = Connect;
        std::string key, body;
    };
    struct Result {
        enum Kind { Connected, Unreachable, Token, Answered, Board } kind = Connected;
        std::string key, token, reason;
        std::uint32_t seed = 0;
        bool accepted = false;
        int rank = 0;
        std::vector<panels::BoardRow> rows;
        std::optional<int> ownRank;
        std::optional<long long> ownBest;
    };
    void run();
    bool perform(const Job& j);  // false: try again after a pause
    bool performOnce(const Job& j);
    void post(Job j);
    void startUp(Engine& e);
    void queueSubmission(Engine& e, std::int64_t score);
    void apply(Engine& e, Result& r);
    void drawOnline(Engine& e, InputFrame& input);

    Log& log_;
    HostScreen& screen_;
    std::unique_ptr<DesktopGameServices> local_;
    OnlineBoardSettings settings_;
    std::string install_;  // read once on the game thread, then only read

    // Shared with the network thread.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::deque<Result> results_;
    bool stop_ = false;
    int failures_ = 0;
    std::chrono::steady_clock::time_point retryAt_{};
    std::thread thread_;

    // The game thread's own.
    bool started_ = false;
    bool reachable_ = false;
    std::optional<std::pair<std::string, std::uint32_t>> waitingToken_;  // token, seed
    std::chrono::steady_clock::time_point tokenAt_{};
    std::optional<std::pair<std::string, std::uint32_t>> roundToken_;  // the token the current round took
    std::vector<std::int64_t> reports_, readyReports_;
    std::size_t pendingCount_ = 0;
    bool onlineShown_ = false, onlineDrawn_ = false;
    std::vector<panels::BoardRow> rows_;
    std::optional<int> ownRank_;
    bool ownRowShown_ = false;
};

}  // namespace platform
