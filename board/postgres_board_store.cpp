// The board in PostgreSQL, through libpq, so several server processes share
// one database. A small pool of connections; one that fails is reset at its
// next use, so the board recovers by itself when the database comes back.
// Migrations run under an advisory lock: servers starting together apply
// each step once.

#include <libpq-fe.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <type_traits>
#include <vector>

#include "board/board_store.hpp"

namespace board {

namespace {

// Upper limit of simultaneous database calls per store; a further caller waits in with().
constexpr int kConnections = 8;
constexpr long long kMigrationLock = 0x7a6f7276656cLL;  // "zorvel"

// Owns one PGresult. Copying is deleted because two owners would clear the same result twice;
// run() can still return one by value, since it is built directly in the caller.
class Result {
public:
    explicit Result(PGresult* r) : r_(r) {}
    ~Result() { PQclear(r_); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    int rows() const { return PQntuples(r_); }
    // libpq gives an empty string for SQL NULL, so text() cannot tell the two apart and number()
    // would throw out of std::stoll.
    std::string text(int row, int col) const { return PQgetvalue(r_, row, col); }
    std::int64_t number(int row, int col) const { return std::stoll(PQgetvalue(r_, row, col)); }
    long long changed() const {
        // The count arrives as text, and as an empty string for commands that have none.
        const char* n = PQcmdTuples(r_);
        return n && *n ? std::stoll(n) : 0;
    }

private:
    PGresult* r_;
};

// One session, opened at first use rather than at construction. run() and script() use conn_ as it
// stands, so ready() has to succeed first; with() sees to that.
class Connection {
public:
    explicit Connection(const std::string& url) : url_(url) {}
    ~Connection() {
        if (conn_) PQfinish(conn_);
    }
    // Connects, or resets a connection that broke.
    void ready() {
        if (!conn_) conn_ = PQconnectdb(url_.c_str());
        else if (PQstatus(conn_) != CONNECTION_OK) PQreset(conn_);
        if (PQstatus(conn_) != CONNECTION_OK) throw StoreError(std::string("postgresql: ") + PQerrorMessage(conn_));
    }
    Result run(const char* sql, const std::vector<std::string>& params = {}) {
        std::vector<const char*> values;
        for (auto& p : params) values.push_back(p.c_str());
        // The value pointers borrow from params and are needed only during this call. Null types
        // let the server infer each parameter's type, and the last 0 asks for text results, which
        // Result::number() parses.
        PGresult* r = PQexecParams(conn_, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
        const auto status = PQresultStatus(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const std::string why = PQerrorMessage(conn_);
            PQclear(r);
            throw StoreError("postgresql: " + why);
        }
        return Result(r);
    }
    // PQexec accepts several statements separated by semicolons, as a migration step needs;
    // PQexecParams in run() takes just one.
    void script(const std::string& sql) {
        PGresult* r = PQexec(conn_, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        if (!ok) throw StoreError(std::string("postgresql: ") + PQerrorMessage(conn_));
    }
    // After a failure inside a transaction.
    void rollback() {
        // The outcome is not checked, so the error that led here stays the one reported. On a
        // broken connection nothing is sent, because the server drops an open transaction with its
        // session.
        if (conn_ && PQstatus(conn_) == CONNECTION_OK) PQclear(PQexec(conn_, "ROLLBACK"));
    }

private:
    std::string url_;
    PGconn* conn_ = nullptr;
};

std::string num(std::int64_t v) { return std::to_string(v); }

class PostgresBoardStore : public BoardStore {
public:
    explicit PostgresBoardStore(const std::string& url) {
        for (int i = 0; i < kConnections; ++i) pool_.push_back(std::make_unique<Connection>(url));
        // Brings the schema up to date before another method can run; an unreachable database
        // therefore makes the constructor throw.
        with([](Connection& c) { migrate(c); });
    }

    void addRound(const std::string& token, const RoundRow& r) override {
        with([&](Connection& c) {
            c.run("INSERT INTO rounds (token, board, install, seed, issued_at) VALUES ($1, $2, $3, $4, $5)",
                  {token, r.board, r.install, num(r.seed), num(r.issuedAt)});
        });
    }

    std::optional<RoundRow> findRound(const std::string& token) override {
        return with([&](Connection& c) -> std::optional<RoundRow> {
            Result r = c.run("SELECT board, install, seed, issued_at, used FROM rounds WHERE token = $1", {token});
            if (r.rows() == 0) return std::nullopt;
            return RoundRow{r.text(0, 0), r.text(0, 1), static_cast<std::uint32_t>(r.number(0, 2)), r.number(0, 3),
                            r.number(0, 4) != 0};
        });
    }

    std::optional<Standing> accept(const Accepted& a) override {
        return with([&](Connection& c) -> std::optional<Standing> {
            try {
                c.script("BEGIN");
                // Checks and claims the round in one statement. If two calls bring the same token,
                // the second waits on the row lock and, once the first commits, changes 0 rows. An
                // unknown token changes 0 rows too, and an empty one skips the claim.
                if (!a.token.empty() && c.run("UPDATE rounds SET used = 1 WHERE token = $1 AND used = 0", {a.token}).changed() != 1) {
                    c.rollback();
                    return std::nullopt;
                }
                // An empty token is stored as NULL, because the unique index on token admits many
                // NULLs but only one empty string.
                c.run("INSERT INTO scores (board, install, name, score, at, token) VALUES ($1, $2, $3, $4, $5, NULLIF($6, ''))",
                      {a.board, a.install, a.name, num(a.score), num(a.at), a.token});
                // Both CASE expressions compare with the row as it was before the update. A best
                // of 500 at time 10 stays so after another 500 at 20, and becomes 700 at 30 after
                // a 700; the name is replaced each time.
                c.run("INSERT INTO best (board, install, name, score, at) VALUES ($1, $2, $3, $4, $5) "
                      "ON CONFLICT (board, install) DO UPDATE SET name = excluded.name, "
                      "at = CASE WHEN excluded.score > best.score THEN excluded.at ELSE best.at END, "
                      "score = CASE WHEN excluded.score > best.score THEN excluded.score ELSE best.score END",
                      {a.board, a.install, a.name, num(a.score), num(a.at)});
                c.script("COMMIT");
            } catch (...) {
                c.rollback();
                throw;
            }
            // Reads on the connection already held. Calling standing() here would borrow a second
            // one, and eight such calls at once could wait on each other for good.
            return standingOn(c, a.board, a.install);
        });
    }

    std::vector<TopRow> top(const std::string& board, int limit) override {
        return with([&](Connection& c) {
            // Ties fall to the earlier time, then to install, which is unique within a board, so
            // the order is total and i + 1 agrees with the rank from standingOn().
            Result r = c.run("SELECT name, score, at FROM best WHERE board = $1 ORDER BY score DESC, at ASC, install ASC LIMIT $2",
                             {board, num(limit)});
            std::vector<TopRow> rows;
            for (int i = 0; i < r.rows(); ++i) rows.push_back({i + 1, r.text(i, 0), r.number(i, 1), r.number(i, 2)});
            return rows;
        });
    }

    std::optional<Standing> standing(const std::string& board, const std::string& install) override {
        return with([&](Connection& c) { return standingOn(c, board, install); });
    }

    long long acceptedCount(const std::string& board) override {
        return with([&](Connection& c) { return c.run("SELECT COUNT(*) FROM scores WHERE board = $1", {board}).number(0, 0); });
    }

    bool healthy() override {
        try {
            // with() runs ready() first, so a health check also tries to restore a broken
            // connection.
            return with([](Connection& c) { return c.run("SELECT 1").rows() == 1; });
        } catch (const StoreError&) {
            return false;
        }
    }

private:
    static std::optional<Standing> standingOn(Connection& c, const std::string& board, const std::string& install) {
        // The rank is one more than the number of rows ahead, by the same order as top(). With
        // 900, 700 at time 5 and 700 at time 9, the last has two rows ahead and ranks 3. An
        // install without a best gives no row.
        Result r = c.run("SELECT b.score, 1 + (SELECT COUNT(*) FROM best o WHERE o.board = b.board AND "
                         "(o.score > b.score OR (o.score = b.score AND (o.at < b.at OR (o.at = b.at AND o.install < b.install))))) "
                         "FROM best b WHERE b.board = $1 AND b.install = $2",
                         {board, install});
        if (r.rows() == 0) return std::nullopt;
        return Standing{r.number(0, 0), static_cast<int>(r.number(0, 1))};
    }

    static void migrate(Connection& c) {
        const auto& steps = migrations();
        try {
            c.script("BEGIN");
            // Taken before the version table is touched, so a second server waits here and then
            // finds the steps recorded. The lock belongs to the transaction and ends with COMMIT
            // or ROLLBACK. All steps share that transaction: if one fails, none of this run's
            // steps remain.
            c.run("SELECT pg_advisory_xact_lock($1)", {std::to_string(kMigrationLock)});
            c.script("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL)");
            for (std::size_t v = 1; v <= steps.size(); ++v) {
                if (c.run("SELECT 1 FROM schema_migrations WHERE version = $1", {num(static_cast<std::int64_t>(v))}).rows() > 0)
                    continue;
                c.script(steps[v - 1]);
                c.run("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, $2)",
                      {num(static_cast<std::int64_t>(v)),
                       num(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                               .count())});
            }
            c.script("COMMIT");
        } catch (...) {
            c.rollback();
            throw;
        }
    }

    // Lends a connection to f for one call and takes it back whether f returns or throws. f must
    // not keep the reference, as another thread may get the connection next.
    template <class F>
    std::invoke_result_t<F&, Connection&> with(F&& f) {
        Connection* c = nullptr;
        {
            std::unique_lock lock(mutex_);
            freed_.wait(lock, [&] { return !pool_.empty(); });
            // Connections are taken from the back, where giveBack() puts them, so calls that do
            // not overlap reuse one session and the others open only under load. Moving the
            // unique_ptr leaves the Connection in place, so c stays valid.
            lent_.push_back(std::move(pool_.back()));
            pool_.pop_back();
            c = lent_.back().get();
        }
        auto giveBack = [&] {
            std::lock_guard lock(mutex_);
            for (auto it = lent_.begin(); it != lent_.end(); ++it)
                if (it->get() == c) {
                    pool_.push_back(std::move(*it));
                    lent_.erase(it);
                    break;
                }
            freed_.notify_one();
        };
        try {
            c->ready();
            if constexpr (std::is_void_v<decltype(f(*c))>) {
                f(*c);
                giveBack();
            } else {
                auto out = f(*c);
                giveBack();
                return out;
            }
        } catch (...) {
            giveBack();
            throw;
        }
    }

    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<Connection>> pool_, lent_;
};

}  // namespace

std::unique_ptr<BoardStore> openPostgres(const std::string& url) { return std::make_unique<PostgresBoardStore>(url); }

}  // namespace board
