#pragma once
// Where a board keeps its rounds and scores: one schema, its migrations
// numbered and applied at start, behind one interface for SQLite and
// PostgreSQL. Every statement takes its values as parameters. A failure
// of the database throws StoreError, which the server answers with 503.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace board {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct RoundRow {
    std::string board, install;
    std::uint32_t seed = 0;
    std::int64_t issuedAt = 0;  // seconds since 1970
    bool used = false;
};

struct TopRow {
    int rank = 0;
    std::string name;
    std::int64_t score = 0;
    std::int64_t at = 0;
};

struct Standing {
    std::int64_t best = 0;
    int rank = 0;
};

struct Accepted {
    std::string board, install, name, token;  // token "" for an open seed
    std::int64_t score = 0, at = 0;
};

class BoardStore {
public:
    virtual ~BoardStore() = default;
    virtual void addRound(const std::string& token, const RoundRow& r) = 0;
    virtual std::optional<RoundRow> findRound(const std::string& token) = 0;
    // Keeps the score and uses up its token in one transaction, committed
    // before it returns; nullopt when the token was used meanwhile.
    virtual std::optional<Standing> accept(const Accepted& a) = 0;
    virtual std::vector<TopRow> top(const std::string& board, int limit) = 0;
    virtual std::optional<Standing> standing(const std::string& board, const std::string& install) = 0;
    // Every accepted submission: (board, install, score, token), for tests and audits.
    virtual long long acceptedCount(const std::string& board) = 0;
    virtual bool healthy() = 0;
};

// "postgresql://…" or "postgres://…" opens PostgreSQL; anything else is a SQLite file.
std::unique_ptr<BoardStore> openStore(const std::string& db);
std::unique_ptr<BoardStore> openSqlite(const std::string& path);
std::unique_ptr<BoardStore> openPostgres(const std::string& url);

// The schema, one migration a step; both databases run the same text.
const std::vector<std::string>& migrations();

}  // namespace board
