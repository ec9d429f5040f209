/*
 * Supplies the schema steps that both stores apply when they open, and picks the store from the
 * form of the address. Stores record applied steps by position, counted from 1, so new steps go at
 * the end and an applied one is not run again if edited.
 */
#include "board/board_store.hpp"

namespace board {

const std::vector<std::string>& migrations() {
    static const std::vector<std::string> steps = {
        // 1: rounds handed out, every accepted score, each install's best.
        "CREATE TABLE rounds (token TEXT PRIMARY KEY, board TEXT NOT NULL, install TEXT NOT NULL,"
        " seed BIGINT NOT NULL, issued_at BIGINT NOT NULL, used INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE scores (board TEXT NOT NULL, install TEXT NOT NULL, name TEXT NOT NULL,"
        " score BIGINT NOT NULL, at BIGINT NOT NULL, token TEXT);"
        "CREATE UNIQUE INDEX scores_token ON scores (token);"
        "CREATE TABLE best (board TEXT NOT NULL, install TEXT NOT NULL, name TEXT NOT NULL, score BIGINT NOT NULL,"
        " at BIGINT NOT NULL, PRIMARY KEY (board, install));"
        "CREATE INDEX best_rank ON best (board, score DESC, at ASC);",
    };
    return steps;
}

std::unique_ptr<BoardStore> openStore(const std::string& db) {
    // rfind from position 0 matches only at the very start; other strings are taken as a SQLite
    // path.
    if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0) return openPostgres(db);
    return openSqlite(db);
}

}  // namespace board
