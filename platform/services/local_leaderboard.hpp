#pragma once
// Leaderboards kept on this machine, in the settings store's SQLite file, in
// a table of their own ("leaderboard"). Each score reported is one entry,
// and reporting a score the board already holds changes nothing (as an online
// board keeps a player's best once however often it is sent). A board lists
// its entries best first. Statements are prepared with parameters, never
// built from text.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace platform {

class Log;

struct LeaderboardEntry {
    std::int64_t id = 0;
    std::int64_t score = 0;
    std::int64_t at = 0;  // seconds since 1970
};

class LocalLeaderboard {
public:
    // Opens (creating if needed) the table in the file at `path`; null when it cannot.
    static std::unique_ptr<LocalLeaderboard> open(const std::string& path, Log& log);
    // An in-memory board, for runs without a data folder.
    static std::unique_ptr<LocalLeaderboard> inMemory(Log& log);
    ~LocalLeaderboard();

    struct Reported {
        std::int64_t id = 0;
        bool added = false;  // false: the board already held this score
    };
    // The entry holding the score, or nullopt when it could not be written.
    // A score met by another program's lock is not waited for: it is kept
    // (the latest kMaxPending) and written by a later report or retryPending().
    std::optional<Reported> report(std::string_view board, std::int64_t score, std::int64_t at);
    void retryPending();
    std::size_t pending() const { return pending_.size(); }
    static constexpr std::size_t kMaxPending = 64;
    // The best `limit` entries of `board`, best first.
    std::vector<LeaderboardEntry> best(std::string_view board, int limit) const;

    static constexpr int kMaxBoardName = 256;

private:
    LocalLeaderboard(sqlite3* db, Log& log) : db_(db), log_(log) {}
    static std::unique_ptr<LocalLeaderboard> openAt(const std::string& path, Log& log);
    struct Held {
        std::string board;
        std::int64_t score, at;
    };
    enum class Outcome { Written, Locked, Failed };
    Outcome write(std::string_view board, std::int64_t score, std::int64_t at, Reported& out);
    sqlite3* db_;
    Log& log_;
    std::vector<Held> pending_;
    bool saidLocked_ = false;
};

}  // namespace platform
