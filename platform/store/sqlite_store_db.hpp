#pragma once
// Inside the settings store (sqlite_store.cpp): one open connection to the
// settings file, its prepared statements, and how a failed open is told
// apart (damaged, foreign, or only blocked for now).

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <random>
#include <system_error>

#include "platform/core/log.hpp"
#include "platform/core/utf8.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/store/store_file.hpp"

namespace platform {

namespace sqlite_store_detail {

namespace fs = std::filesystem;

// Statement wrapper that finalizes itself.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt() = default;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    ~Stmt() { sqlite3_finalize(s); }
};

enum class Failure {
    None,
    Bad,      // SQLite proves the content damaged: move it aside
    Foreign,  // another program's file: move it aside, it is not ours to change
    Blocked,  // the file may be fine but cannot be used now (locked, I/O error, full disk)
};



// Tables the game's files held before they carried the game's id.
inline bool knownTable(std::string_view name) {
    return name == "kv" || name == "leaderboard" || name.rfind("sqlite_", 0) == 0;
}

}  // namespace sqlite_store_detail

using namespace sqlite_store_detail;

struct SqliteStore::Attempt {
    Failure failure = Failure::None;
    std::string what;
    bool busy = false;      // another program holds the file's lock
    bool complete = false;  // every key was read
};

struct SqliteStore::Db {
    sqlite3* db = nullptr;
    Stmt upsert, erase, begin, commit, rollback;
    bool memoryOnly = false;
    bool reportedMemoryOnly = false;
    bool readOnly = false;
    // The file is kept but could not be used at launch: opening is tried
    // again now and then, and the values wait in memory meanwhile.
    bool waiting = false;
    bool waitingComplete = false;  // the values in memory are the file's, all of them
    std::chrono::steady_clock::time_point lastTry{};
    std::int64_t generation = 0;  // commits counted in the header's user version
    // Keys the loader dropped or repaired, with why; the file as read is copied aside before they are written.
    struct Repair {
        std::string key, why;
        bool rewrite;  // false: the key itself is unreadable, the row stays as it is
    };
    std::vector<Repair> repaired;

    ~Db() { closeDb(); }

    void closeDb() {
        for (Stmt* st : {&upsert, &erase, &begin, &commit, &rollback}) {
            sqlite3_finalize(st->s);
            st->s = nullptr;
        }
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    std::string lastError() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    bool prepare(Stmt& st, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st.s, nullptr) == SQLITE_OK;
    }

    // Only what SQLite proves damaged is bad; an I/O error, a full disk or a
    // lock says nothing about the content.
    static Failure classify(int rc) {
        switch (rc & 0xff) {
            case SQLITE_CORRUPT:
            case SQLITE_NOTADB:
                return Failure::Bad;
            default:
                return Failure::Blocked;
        }
    }

    // Opens `path`, checks it and reads every key into `out`.
    Attempt open(const std::string& path, std::map<std::string, StoreValue, std::less<>>& out, bool asReadOnly) {
        readOnly = asReadOnly;
        repaired.clear();
        Attempt a;
        auto fail = [&](Failure f, std::string what) {
            a.failure = f;
            a.what = std::move(what);
            if (db) {
                const int code = sqlite3_extended_errcode(db) & 0xff;
                a.busy = f == Failure::Blocked && (code == SQLITE_BUSY || code == SQLITE_LOCKED);
            }
            return a;
        };
        int rc;
        if (asReadOnly) {
            // A folder we may not write holds no -shm for a WAL file: read it as it stands.
            char* uri = sqlite3_mprintf("file:%q?immutable=1", path.c_str());
            rc = sqlite3_open_v2(uri, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            sqlite3_free(uri);
        } else {
            rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        }
        if (rc != SQLITE_OK) return fail(classify(rc), "cannot open: " + lastError());
        sqlite3_extended_result_codes(db, 1);
        // Nothing waits for another program's lock: a locked file is locked, and tried later.
        sqlite3_busy_timeout(db, 0);
        // While the file is under suspicion, closing must not checkpoint into it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        {
            Stmt check;
            rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.s, nullptr);
            if (rc != SQLITE_OK) return fail(classify(rc), "not a readable database: " + lastError());
            std::string report;
            while ((rc = sqlite3_step(check.s)) == SQLITE_ROW) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
                if (!report.empty()) report += "; ";
                report += t ? t : "";
            }
            if (rc != SQLITE_DONE) return fail(classify(rc), "integrity check failed to run: " + lastError());
            if (report != "ok") return fail(Failure::Bad, "integrity check failed: " + report);
        }

        std::uint32_t applicationId = 0;
        {
            Stmt id;
            rc = sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &id.s, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(id.s);
            if (rc != SQLITE_ROW) return fail(classify(rc), "cannot read the file's id: " + lastError());
            applicationId = static_cast<std::uint32_t>(sqlite3_column_int64(id.s, 0));
            if (applicationId != kStoreApplicationId) {
                if (applicationId != 0) return fail(Failure::Foreign, "another program's database (its id is not the game's)");
                Stmt tables;
                rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &tables.s, nullptr);
                if (rc != SQLITE_OK) return fail(classify(rc), "cannot read the table list: " + lastError());
                while ((rc = sqlite3_step(tables.s)) == SQLITE_ROW) {
                    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(tables.s, 0));
                    if (!knownTable(t ? t : ""))
                        return fail(Failure::Foreign, std::string("another program's database (it has a table '") +
                                                          repairUtf8(t ? t : "") + "')");
                }
                if (rc != SQLITE_DONE) return fail(classify(rc), "cannot read the table list: " + lastError());
            }
        }
        {
            Stmt version;
            rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version.s, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(version.s);
            if (rc != SQLITE_ROW) return fail(classify(rc), "cannot read the file's header: " + lastError());
            generation = sqlite3_column_int64(version.s, 0);
        }

        bool haveTable = false;
        {
            Stmt info;
            rc = sqlite3_prepare_v2(db, "PRAGMA table_info(kv)", -1, &info.s, nullptr);
            if (rc != SQLITE_OK) return fail(classify(rc), "cannot read the table layout: " + lastError());
            int columns = 0;
            bool shapeOk = true;
            while ((rc = sqlite3_step(info.s)) == SQLITE_ROW) {
                auto text = [&](int i) {
                    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(info.s, i));
                    return std::string(t ? t : "");
                };
                std::string name = text(1), type = text(2);
                int notNull = sqlite3_column_int(info.s, 3), pk = sqlite3_column_int(info.s, 5);
                if (columns == 0)
                    shapeOk = shapeOk && sqlite3_stricmp(name.c_str(), "key") == 0 &&
                              sqlite3_stricmp(type.c_str(), "TEXT") == 0 && pk == 1 && notNull == 1;
                else if (columns == 1)
                    shapeOk = shapeOk && sqlite3_stricmp(name.c_str(), "value") == 0 && type.empty() && pk == 0;
                ++columns;
            }
            if (rc != SQLITE_DONE) return fail(classify(rc), "cannot read the table layout: " + lastError());
            haveTable = columns > 0;
            if (haveTable && (!shapeOk || columns != 2))
                return fail(Failure::Bad, "table kv has the wrong columns");
        }

        if (haveTable) {
            Stmt all;
            rc = sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &all.s, nullptr);
            if (rc != SQLITE_OK) return fail(classify(rc), "cannot read the keys: " + lastError());
            while ((rc = sqlite3_step(all.s)) == SQLITE_ROW) {
                // One bad key costs that key only: it is left out (and reads as its default).
                std::string key;
                if (const auto* k = sqlite3_column_text(all.s, 0))
                    key.assign(reinterpret_cast<const char*>(k), static_cast<std::size_t>(sqlite3_column_bytes(all.s, 0)));
                if (sqlite3_column_type(all.s, 0) != SQLITE_TEXT || !isValidUtf8(key)) {
                    repaired.push_back({repairUtf8(key), "a key that is not UTF-8 text", false});
                    continue;
                }
                switch (sqlite3_column_type(all.s, 1)) {
                    case SQLITE_INTEGER: {
                        sqlite3_int64 v = sqlite3_column_int64(all.s, 1);
                        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
                            repaired.push_back({key, "an integer outside 32 bits", true});
                            continue;
                        }
                        out.insert_or_assign(key, StoreValue(static_cast<std::int32_t>(v)));
                        break;
                    }
                    case SQLITE_TEXT: {
                        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(all.s, 1));
                        std::string_view text(t, static_cast<std::size_t>(sqlite3_column_bytes(all.s, 1)));
                        if (!isValidUtf8(text)) repaired.push_back({key, "text that is not UTF-8", true});
                        out.insert_or_assign(key, StoreValue(repairUtf8(text)));
                        break;
                    }
                    default:
                        repaired.push_back({key, "a value that is neither integer nor text", true});
                        break;
                }
            }
            if (rc != SQLITE_DONE) return fail(classify(rc), "cannot read the keys: " + lastError());
        }
        a.complete = true;

        if (asReadOnly) return a;
        // The file is good: from here on it is ours to write.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        {
            Stmt mode;
            rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode.s, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(mode.s);
            if (rc != SQLITE_ROW) return fail(Failure::Blocked, "cannot switch to WAL: " + lastError());
            const auto* m = reinterpret_cast<const char*>(sqlite3_column_text(mode.s, 0));
            if (!m || sqlite3_stricmp(m, "wal") != 0) return fail(Failure::Blocked, "cannot switch to WAL");
        }
        // WAL with NORMAL survives a killed process; only power loss can drop the last commit.
        if (!exec("PRAGMA synchronous=NORMAL")) return fail(Failure::Blocked, "cannot set synchronous: " + lastError());
        if (!haveTable &&
            !exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"))
            return fail(Failure::Blocked, "cannot create table kv: " + lastError());
        // Today's files carried no id: the game's own schema makes them ours.
        // The commit count starts at a random point, so that another install's
        // journal does not line up with this file's.
        if (applicationId != kStoreApplicationId) {
            const std::int64_t start = 1 + static_cast<std::int64_t>(std::random_device{}() % (1u << 30));
            const std::string stamp = "BEGIN; PRAGMA application_id = " +
                                      std::to_string(static_cast<std::int32_t>(kStoreApplicationId)) +
                                      "; PRAGMA user_version = " + std::to_string(start) + "; COMMIT";
            if (!exec(stamp.c_str())) {
                exec("ROLLBACK");
                return fail(Failure::Blocked, "cannot stamp the file's id: " + lastError());
            }
            generation = start;
        }
        if (!prepare(upsert, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value") ||
            !prepare(erase, "DELETE FROM kv WHERE key = ?1") || !prepare(begin, "BEGIN IMMEDIATE") ||
            !prepare(commit, "COMMIT") || !prepare(rollback, "ROLLBACK"))
            return fail(Failure::Blocked, "cannot prepare statements: " + lastError());
        return a;
    }

    // The header counts commits, so a journal can be told from one copied in.
    bool countCommit() {
        const std::int64_t next = generation >= std::numeric_limits<std::int32_t>::max() ? 1 : generation + 1;
        const std::string sql = "PRAGMA user_version = " + std::to_string(next);
        if (!exec(sql.c_str())) return false;
        generation = next;
        return true;
    }

    bool run(Stmt& st) {
        int rc = sqlite3_step(st.s);
        sqlite3_reset(st.s);
        sqlite3_clear_bindings(st.s);
        return rc == SQLITE_DONE;
    }
};

}  // namespace platform
