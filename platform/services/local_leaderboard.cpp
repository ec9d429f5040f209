/*
 * Keeps scores in an SQLite table over one connection, which the object owns until its destructor
 * closes it. report looks for the same board and score first and inserts when it finds no row;
 * best reads entries back in rank order. Queries live in local Statement objects, so they are
 * finalised before the connection closes. Failures come back as null, nullopt or an empty list.
 */
#include "platform/services/local_leaderboard.hpp"

#include <sqlite3.h>

#include "platform/core/log.hpp"

namespace platform {

namespace {

// Owns one prepared statement for its scope. A failed prepare leaves `s` null, which the bool test
// reports and sqlite3_finalize accepts.
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return s != nullptr; }
};

// Counts bytes, not characters; the bound also keeps the casts of the size to int in range.
bool boardNameOk(std::string_view board) {
    return !board.empty() && board.size() <= static_cast<std::size_t>(LocalLeaderboard::kMaxBoardName);
}

}  // namespace

std::unique_ptr<LocalLeaderboard> LocalLeaderboard::openAt(const std::string& path, Log& log) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        log.error("leaderboard: cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
        // SQLite usually hands back a connection even when opening fails, and it must be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 500);
    // The index has the same order as the query in best, so SQLite can read the top entries
    // without sorting.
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
    // make_unique cannot reach the private constructor. From here the object owns `db`.
    return std::unique_ptr<LocalLeaderboard>(new LocalLeaderboard(db, log));
}

std::unique_ptr<LocalLeaderboard> LocalLeaderboard::open(const std::string& path, Log& log) { return openAt(path, log); }
std::unique_ptr<LocalLeaderboard> LocalLeaderboard::inMemory(Log& log) { return openAt(":memory:", log); }

LocalLeaderboard::~LocalLeaderboard() { sqlite3_close(db_); }

std::optional<LocalLeaderboard::Reported> LocalLeaderboard::report(std::string_view board, std::int64_t score,
                                                                   std::int64_t at) {
    if (!boardNameOk(board)) {
        log_.error("leaderboard: a board id must be 1 to 256 bytes");
        return std::nullopt;
    }
    {
        // Reporting 500 twice to a new table gives {1, true}, then {1, false}, and the second `at`
        // is dropped. The braces finalise this lookup before the insert.
        Statement held(db_, "SELECT id FROM leaderboard WHERE board = ?1 AND score = ?2 ORDER BY id LIMIT 1");
        if (!held) return std::nullopt;
        sqlite3_bind_text(held.s, 1, board.data(), static_cast<int>(board.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(held.s, 2, score);
        if (sqlite3_step(held.s) == SQLITE_ROW) return Reported{sqlite3_column_int64(held.s, 0), false};
    }
    Statement st(db_, "INSERT INTO leaderboard(board, score, at) VALUES(?1, ?2, ?3)");
    if (!st) return std::nullopt;
    sqlite3_bind_text(st.s, 1, board.data(), static_cast<int>(board.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st.s, 2, score);
    sqlite3_bind_int64(st.s, 3, at);
    if (sqlite3_step(st.s) != SQLITE_DONE) {
        log_.error(std::string("leaderboard: the score was not kept: ") + sqlite3_errmsg(db_));
        return std::nullopt;
    }
    // `id` is an INTEGER PRIMARY KEY, so it is the rowid.
    return Reported{sqlite3_last_insert_rowid(db_), true};
}

std::vector<LeaderboardEntry> LocalLeaderboard::best(std::string_view board, int limit) const {
    std::vector<LeaderboardEntry> out;
    // SQLite reads a negative LIMIT as no limit, so it is stopped here.
    if (!boardNameOk(board) || limit <= 0) return out;
    Statement st(db_, "SELECT id, score, at FROM leaderboard WHERE board = ?1 ORDER BY score DESC, id ASC LIMIT ?2");
    if (!st) return out;
    sqlite3_bind_text(st.s, 1, board.data(), static_cast<int>(board.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st.s, 2, limit);
    while (sqlite3_step(st.s) == SQLITE_ROW)
        out.push_back({sqlite3_column_int64(st.s, 0), sqlite3_column_int64(st.s, 1), sqlite3_column_int64(st.s, 2)});
    return out;
}

}  // namespace platform
