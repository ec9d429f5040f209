/*
 * Keeps scores per board in an SQLite table without making the game wait for a lock. report()
 * first retries the scores queued earlier, then writes the new one, or queues it if the file is
 * locked; write() does a single attempt and tells a lock from other failures by its Outcome.
 * best() reads the table alone, so queued scores do not show there yet. The queue lives in memory
 * and is shared by report() and retryPending().
 */
#include "platform/services/local_leaderboard.hpp"

#include <sqlite3.h>

#include "platform/core/log.hpp"

namespace platform {

namespace {

// Finalizes its statement when the scope ends, on early returns too; sqlite3_close refuses a
// connection that still has open statements. A failed prepare leaves s null, which callers test
// for and sqlite3_finalize ignores.
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return s != nullptr; }
};

bool boardNameOk(std::string_view board) {
    return !board.empty() && board.size() <= static_cast<std::size_t>(LocalLeaderboard::kMaxBoardName);
}

}  // namespace

std::unique_ptr<LocalLeaderboard> LocalLeaderboard::openAt(const std::string& path, Log& log) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        log.error("leaderboard: cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
        // SQLite usually hands out a connection even when opening fails, and it has to be closed
        // all the same; closing a null one does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // The game thread never waits for another program's lock (a table that
    // exists needs none to be found).
    sqlite3_busy_timeout(db, 0);
    // IF NOT EXISTS lets the same text run on a new file and on an old one. The index has the
    // order best() asks for, so the top rows can be read without sorting the board.
    const char* schema =
        "CREATE TABLE IF NOT EXISTS leaderboard("
        " id INTEGER PRIMARY KEY,"
        " board TEXT NOT NULL,"
        " score INTEGER NOT NULL,"
        " at INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS leaderboard_best ON leaderboard(board, score DESC, id);";
    if (sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        log.error(std::string("leaderboard: cannot set up its table: ") + sqlite3_errmsg(db));
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<LocalLeaderboard>(new LocalLeaderboard(db, log));
}

std::unique_ptr<LocalLeaderboard> LocalLeaderboard::open(const std::string& path, Log& log) { return openAt(path, log); }
std::unique_ptr<LocalLeaderboard> LocalLeaderboard::inMemory(Log& log) { return openAt(":memory:", log); }

LocalLeaderboard::~LocalLeaderboard() { sqlite3_close(db_); }

namespace {

// Extended result codes keep the basic code in their low byte: 261 (SQLITE_BUSY_RECOVERY) masked
// with 0xff gives 5, SQLITE_BUSY.
bool lockedOut(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

}  // namespace

LocalLeaderboard::Outcome LocalLeaderboard::write(std::string_view board, std::int64_t score, std::int64_t at,
                                                  Reported& out) {
    {
        // A board holds a given score once. Reporting 500 twice to a board in an empty table gives
        // {1, true} and then {1, false}, and the row keeps its first time. The surrounding block
        // ends this read before the insert begins.
        Statement held(db_, "SELECT id FROM leaderboard WHERE board = ?1 AND score = ?2 ORDER BY id LIMIT 1");
        if (!held) return lockedOut(sqlite3_errcode(db_)) ? Outcome::Locked : Outcome::Failed;
        // The view need not end in a zero, so its length is passed; SQLITE_TRANSIENT makes SQLite
        // take its own copy.
        sqlite3_bind_text(held.s, 1, board.data(), static_cast<int>(board.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(held.s, 2, score);
        const int rc = sqlite3_step(held.s);
        if (rc == SQLITE_ROW) {
            out = Reported{sqlite3_column_int64(held.s, 0), false};
            return Outcome::Written;
        }
        if (lockedOut(rc)) return Outcome::Locked;
    }
    Statement st(db_, "INSERT INTO leaderboard(board, score, at) VALUES(?1, ?2, ?3)");
    if (!st) return lockedOut(sqlite3_errcode(db_)) ? Outcome::Locked : Outcome::Failed;
    sqlite3_bind_text(st.s, 1, board.data(), static_cast<int>(board.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st.s, 2, score);
    sqlite3_bind_int64(st.s, 3, at);
    const int rc = sqlite3_step(st.s);
    if (lockedOut(rc)) return Outcome::Locked;
    if (rc != SQLITE_DONE) {
        log_.error(std::string("leaderboard: the score was not kept: ") + sqlite3_errmsg(db_));
        return Outcome::Failed;
    }
    // The id column is an INTEGER PRIMARY KEY and thus the rowid itself, so this is the id that
    // best() will return for the row.
    out = Reported{sqlite3_last_insert_rowid(db_), true};
    return Outcome::Written;
}

void LocalLeaderboard::retryPending() {
    while (!pending_.empty()) {
        Reported r;
        const Held& h = pending_.front();
        // Oldest first. A lock stops the loop and leaves this entry and those behind it queued;
        // any other outcome takes it off. h refers to the front entry and is invalid after the
        // erase.
        if (write(h.board, h.score, h.at, r) == Outcome::Locked) return;
        pending_.erase(pending_.begin());
    }
    if (saidLocked_) log_.info("leaderboard: the file is free again; the scores kept meanwhile are written");
    saidLocked_ = false;
}

std::optional<LocalLeaderboard::Reported> LocalLeaderboard::report(std::string_view board, std::int64_t score,
                                                                   std::int64_t at) {
    if (!boardNameOk(board)) {
        log_.error("leaderboard: a board id must be 1 to 256 bytes");
        return std::nullopt;
    }
    retryPending();
    Reported r;
    // A new score is tried only once the queue is empty; otherwise it would overtake older ones
    // and get a lower id, which decides ties in best().
    if (pending_.empty()) {
        const Outcome o = write(board, score, at, r);
        if (o == Outcome::Written) return r;
        if (o == Outcome::Failed) return std::nullopt;
    }
    // A full queue gives up its oldest score to make room for the new one.
    if (pending_.size() == kMaxPending) pending_.erase(pending_.begin());
    pending_.push_back({std::string(board), score, at});
    if (!saidLocked_)
        log_.info("leaderboard: another program holds the file's lock; the score is kept and written once it is free");
    // Limits the notice to one for each spell of locking; retryPending() clears it when the queue
    // has drained.
    saidLocked_ = true;
    // A queued score has no id yet, so the caller gets the same empty answer as for a refused one.
    return std::nullopt;
}

std::vector<LeaderboardEntry> LocalLeaderboard::best(std::string_view board, int limit) const {
    std::vector<LeaderboardEntry> out;
    if (!boardNameOk(board) || limit <= 0) return out;
    // Equal scores are ranked by id, the earlier row first: rows 1, 2 and 3 with 300, 500 and 500
    // come out as 2, 3, 1.
    Statement st(db_, "SELECT id, score, at FROM leaderboard WHERE board = ?1 ORDER BY score DESC, id ASC LIMIT ?2");
    if (!st) return out;
    sqlite3_bind_text(st.s, 1, board.data(), static_cast<int>(board.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st.s, 2, limit);
    // Any result other than a row ends the list, so a read that meets a lock returns what it has
    // so far, possibly nothing.
    while (sqlite3_step(st.s) == SQLITE_ROW)
        out.push_back({sqlite3_column_int64(st.s, 0), sqlite3_column_int64(st.s, 1), sqlite3_column_int64(st.s, 2)});
    return out;
}

}  // namespace platform
