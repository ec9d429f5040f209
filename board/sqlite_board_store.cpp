// The board in one SQLite file: WAL, and a full sync at every commit, so an
// accepted score is on the disk before the answer leaves.

#include <sqlite3.h>

#include <chrono>
#include <mutex>

#include "board/board_store.hpp"

namespace board {

namespace {

// Owns one prepared statement. The setters return *this, so a temporary can be prepared, bound and
// run in one expression and is finalized at its end. Parameters count from 1, columns from 0.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // The destructor does not run when a constructor throws, but a failed prepare leaves st_
        // null, so there is nothing to finalize.
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) fail();
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement& text(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so v may go away before step().
        sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& number(int i, std::int64_t v) {
        sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    // True while there is a row.
    bool step() {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail();
        return false;
    }
    std::int64_t number(int col) const { return sqlite3_column_int64(st_, col); }
    std::string text(int col) const {
        // The text is fetched before its length, since the fetch may convert the value and change
        // its size. A NULL column becomes an empty string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st_, col))) : std::string();
    }

private:
    [[noreturn]] void fail() { throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_)); }
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

class SqliteBoardStore : public BoardStore {
public:
    explicit SqliteBoardStore(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open usually still yields a handle, which holds the message and has to be
            // closed; the text is copied out first.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreError("cannot open " + path + ": " + why);
        }
        // Waits up to 5 seconds for a lock held by another process instead of failing at once. Set
        // before migrate(), which takes the write lock.
        sqlite3_busy_timeout(db_, 5000);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        migrate();
    }
    // sqlite3_close refuses while statements are open; here each Statement is a local or a
    // temporary, gone when its method returns.
    ~SqliteBoardStore() override { sqlite3_close(db_); }

    void addRound(const std::string& token, const RoundRow& r) override {
        std::lock_guard lock(mutex_);
        Statement(db_, "INSERT INTO rounds (token, board, install, seed, issued_at) VALUES (?, ?, ?, ?, ?)")
            .text(1, token).text(2, r.board).text(3, r.install).number(4, r.seed).number(5, r.issuedAt).step();
    }

    std::optional<RoundRow> findRound(const std::string& token) override {
        std::lock_guard lock(mutex_);
        Statement s(db_, "SELECT board, install, seed, issued_at, used FROM rounds WHERE token = ?");
        s.text(1, token);
        if (!s.step()) return std::nullopt;
        return RoundRow{s.text(0), s.text(1), static_cast<std::uint32_t>(s.number(2)), s.number(3), s.number(4) != 0};
    }

    std::optional<Standing> accept(const Accepted& a) override {
        std::lock_guard lock(mutex_);
        // Takes the write lock at the start. It stands outside the try because, if it fails, there
        // is no transaction to roll back.
        exec("BEGIN IMMEDIATE");
        try {
            if (!a.token.empty()) {
                Statement use(db_, "UPDATE rounds SET used = 1 WHERE token = ? AND used = 0");
                use.text(1, a.token).step();
                // The count belongs to the connection's latest write, so it is read straight after
                // the UPDATE and under mutex_, before another thread can write. 0 means that the
                // token is unknown or its round already used.
                if (sqlite3_changes(db_) != 1) {
                    exec("ROLLBACK");
                    return std::nullopt;
                }
            }
            // NULLIF stores an empty token as NULL, which the unique index lets repeat.
            Statement(db_, "INSERT INTO scores (board, install, name, score, at, token) VALUES (?, ?, ?, ?, ?, NULLIF(?, ''))")
                .text(1, a.board).text(2, a.install).text(3, a.name).number(4, a.score).number(5, a.at).text(6, a.token).step();
            // The best stays the earliest of the highest; the name follows the latest round.
            Statement(db_, "INSERT INTO best (board, install, name, score, at) VALUES (?, ?, ?, ?, ?) "
                           "ON CONFLICT (board, install) DO UPDATE SET name = excluded.name, "
                           "at = CASE WHEN excluded.score > best.score THEN excluded.at ELSE best.at END, "
                           "score = CASE WHEN excluded.score > best.score THEN excluded.score ELSE best.score END")
                .text(1, a.board).text(2, a.install).text(3, a.name).number(4, a.score).number(5, a.at).step();
            exec("COMMIT");
        } catch (...) {
            // Calls SQLite directly and ignores the result: exec() could throw here and replace
            // the original error, and SQLite may already have rolled back by itself.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        return standingLocked(a.board, a.install);
    }

    std::vector<TopRow> top(const std::string& board, int limit) override {
        std::lock_guard lock(mutex_);
        Statement s(db_, "SELECT name, score, at FROM best WHERE board = ? ORDER BY score DESC, at ASC, install ASC LIMIT ?");
        s.text(1, board).number(2, limit);
        std::vector<TopRow> rows;
        while (s.step()) rows.push_back({static_cast<int>(rows.size()) + 1, s.text(0), s.number(1), s.number(2)});
        return rows;
    }

    std::optional<Standing> standing(const std::string& board, const std::string& install) override {
        std::lock_guard lock(mutex_);
        return standingLocked(board, install);
    }

    long long acceptedCount(const std::string& board) override {
        std::lock_guard lock(mutex_);
        // Counts accepted scores, so an install that played three times adds 3. COUNT yields a row
        // even for an unknown board.
        Statement s(db_, "SELECT COUNT(*) FROM scores WHERE board = ?");
        s.text(1, board).step();
        return s.number(0);
    }

    bool healthy() override {
        std::lock_guard lock(mutex_);
        try {
            Statement(db_, "SELECT 1").step();
            return true;
        } catch (const StoreError&) {
            return false;
        }
    }

private:
    // The caller holds mutex_. accept() comes here rather than to standing() because std::mutex
    // cannot be locked twice by one thread. The comparison repeats the order of top(): with equal
    // score and time, install "a" ranks ahead of "b". Change both together.
    std::optional<Standing> standingLocked(const std::string& board, const std::string& install) {
        Statement s(db_, "SELECT b.score, 1 + (SELECT COUNT(*) FROM best o WHERE o.board = b.board AND "
                         "(o.score > b.score OR (o.score = b.score AND (o.at < b.at OR (o.at = b.at AND o.install < b.install))))) "
                         "FROM best b WHERE b.board = ? AND b.install = ?");
        s.text(1, board).text(2, install);
        if (!s.step()) return std::nullopt;
        return Standing{s.number(0), static_cast<int>(s.number(1))};
    }

    // Runs all statements in the string, which migration steps rely on; a Statement would prepare
    // only the first. The message is SQLite's memory, so it is copied before being freed.
    void exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string why = err ? err : "unknown";
            sqlite3_free(err);
            throw StoreError("sqlite: " + why);
        }
    }

    void migrate() {
        exec("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL)");
        const auto& steps = migrations();
        for (std::size_t v = 1; v <= steps.size(); ++v) {
            // Check, step and record share one write transaction, so a second process waits and
            // then finds the version present. Each step commits alone: if step 3 failed, 1 and 2
            // would stay and the next start would resume at 3.
            exec("BEGIN IMMEDIATE");
            try {
                Statement have(db_, "SELECT 1 FROM schema_migrations WHERE version = ?");
                have.number(1, static_cast<std::int64_t>(v));
                if (!have.step()) {
                    exec(steps[v - 1].c_str());
                    Statement(db_, "INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)")
                        .number(1, static_cast<std::int64_t>(v))
                        .number(2, std::chrono::duration_cast<std::chrono::seconds>(
                                       std::chrono::system_clock::now().time_since_epoch()).count())
                        .step();
                }
                exec("COMMIT");
            } catch (...) {
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        }
    }

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<BoardStore> openSqlite(const std::string& path) { return std::make_unique<SqliteBoardStore>(path); }

}  // namespace board
