/*
 * Keeps the settings in a one-table SQLite file and mirrors them in the in-memory map that reads
 * are served from. Opening checks the file, loads its rows into that map and only then prepares it
 * for writing; how a failure is classified decides whether the file is moved aside or the session
 * goes on in memory. After loading, the file is touched again only to copy it aside and to write
 * changed keys, one transaction per commit. The connection, its prepared statements and the mode
 * flags live in Db, which the load, the commits and the destructor share. Once memoryOnly is set,
 * the connection is closed and nothing more is written.
 */
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/log.hpp"
#include "platform/core/utf8.hpp"
#include "platform/store/settings_store.hpp"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Looks at the name itself, not at what a link points to, so a dangling symlink counts as taken. A
// lookup that fails with an error counts as absent.
bool exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Statement wrapper that finalizes itself.
struct Stmt {
    // Null until a prepare succeeds; finalizing null does nothing, so a Stmt that was never
    // prepared can be destroyed. Copying is deleted because two owners would finalize the same
    // handle twice.
    sqlite3_stmt* s = nullptr;
    Stmt() = default;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    ~Stmt() { sqlite3_finalize(s); }
};

// Decides what SqliteStore::open does with an existing file: Bad leads to a rename and a fresh
// start, Blocked leaves the file where it is and goes on in memory.
enum class Failure {
    None,
    Bad,      // the file's content cannot be used as a store: move it aside
    Blocked,  // the file may be fine but cannot be used now (locked, read-only)
};

// Result of one Db::open; `what` is the text for the log and stays empty on success.
struct Attempt {
    Failure failure = Failure::None;
    std::string what;
};

}  // namespace

// The connection together with everything that depends on it. The five statements belong to `db`,
// so they must be finalized before it is closed.
struct SqliteStore::Db {
    sqlite3* db = nullptr;
    Stmt upsert, erase, begin, commit, rollback;
    // Set on the paths that give up the connection. persist() then refuses at once and the
    // destructor does not try to save.
    bool memoryOnly = false;
    bool reportedMemoryOnly = false;
    // Outlives the connection: a read-only file is closed right after loading, and
    // SqliteStore::readOnly() still answers from this flag.
    bool readOnly = false;
    // Keys the loader dropped or repaired, with why; the file as read is copied aside before they are written.
    struct Repair {
        std::string key, why;
        bool rewrite;  // false: the key itself is unreadable, the row stays as it is
    };
    std::vector<Repair> repaired;

    ~Db() { closeDb(); }

    void closeDb() {
        // sqlite3_close refuses with SQLITE_BUSY while statements are open, so they go first. Each
        // handle is set to null because the Stmt destructors run after this and would finalize it
        // again; it also lets closeDb be called more than once.
        for (Stmt* st : {&upsert, &erase, &begin, &commit, &rollback}) {
            sqlite3_finalize(st->s);
            st->s = nullptr;
        }
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    // sqlite3_open_v2 hands back a handle even when opening fails, so its message can be read; the
    // handle is null only when SQLite could not allocate it.
    std::string lastError() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    bool prepare(Stmt& st, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st.s, nullptr) == SQLITE_OK;
    }

    static Failure classify(int rc) {
        // The low byte is the primary result code; extended codes add detail above it. For example
        // 1544 is 8 + 6 * 256, and 1544 & 0xff gives 8, SQLITE_READONLY.
        switch (rc & 0xff) {
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
            case SQLITE_READONLY:
            case SQLITE_NOMEM:
            case SQLITE_FULL:
                return Failure::Blocked;
            default:
                return Failure::Bad;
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
        // Only opening waits for another program; the game's frames never do.
        sqlite3_busy_timeout(db, 500);
        // While the file is under suspicion, closing must not checkpoint into it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        {
            Stmt check;
            // quick_check gives a single row "ok" for a sound file, or one row per problem, which
            // are joined into the report. A file that is not a database already fails at the
            // prepare. An empty file passes as a database without tables.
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

        bool haveTable = false;
        {
            Stmt info;
            // table_info gives one row per column and no rows, rather than an error, when kv does
            // not exist. That is how a new file is told from one with a wrong table.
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
                // Only the first two columns are compared; a third leaves shapeOk as it was and is
                // caught by the column count below.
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
                    // The repaired key is only for the log. It no longer matches the bytes in the
                    // row, so a write under it would add a second row instead of replacing this
                    // one; hence rewrite is false.
                    repaired.push_back({repairUtf8(key), "a key that is not UTF-8 text", false});
                    continue;
                }
                switch (sqlite3_column_type(all.s, 1)) {
                    case SQLITE_INTEGER: {
                        sqlite3_int64 v = sqlite3_column_int64(all.s, 1);
                        // Compared as 64 bits before narrowing: 2147483647 is kept, while
                        // 2147483648 is dropped instead of wrapping to a negative number.
                        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
                            repaired.push_back({key, "an integer outside 32 bits", true});
                            continue;
                        }
                        out.insert_or_assign(key, StoreValue(static_cast<std::int32_t>(v)));
                        break;
                    }
                    case SQLITE_TEXT: {
                        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(all.s, 1));
                        // The length comes from the column, not from a terminator, so a text with
                        // a zero byte inside is read whole.
                        std::string_view text(t, static_cast<std::size_t>(sqlite3_column_bytes(all.s, 1)));
                        // Unlike the dropped values, this key is listed as repaired and also
                        // loaded. recoverKeys tells the two cases apart by whether the key is in
                        // the map.
                        if (!isValidUtf8(text)) repaired.push_back({key, "text that is not UTF-8", true});
                        out.insert_or_assign(key, StoreValue(repairUtf8(text)));
                        break;
                    }
                    // Reals, blobs and NULL end up here. The key stays out of the map, so it reads
                    // as its default.
                    default:
                        repaired.push_back({key, "a value that is neither integer nor text", true});
                        break;
                }
            }
            if (rc != SQLITE_DONE) return fail(classify(rc), "cannot read the keys: " + lastError());
        }

        // Read-only loading ends before the first statement that would write. The five statements
        // stay null, so persist() must not run on this connection; the caller closes it and sets
        // memoryOnly.
        if (asReadOnly) return a;
        // The file is good: from here on it is ours to write.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        {
            Stmt mode;
            rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode.s, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(mode.s);
            if (rc != SQLITE_ROW) return fail(Failure::Blocked, "cannot switch to WAL: " + lastError());
            const auto* m = reinterpret_cast<const char*>(sqlite3_column_text(mode.s, 0));
            // When the mode cannot be changed, SQLite may answer with the mode still in force
            // instead of an error, so the returned name has to be compared too.
            if (!m || sqlite3_stricmp(m, "wal") != 0) return fail(Failure::Blocked, "cannot switch to WAL");
        }
        // WAL with NORMAL survives a killed process; only power loss can drop the last commit.
        if (!exec("PRAGMA synchronous=NORMAL")) return fail(Failure::Blocked, "cannot set synchronous: " + lastError());
        if (!haveTable &&
            !exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"))
            return fail(Failure::Blocked, "cannot create table kv: " + lastError());
        if (!prepare(upsert, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value") ||
            !prepare(erase, "DELETE FROM kv WHERE key = ?1") || !prepare(begin, "BEGIN IMMEDIATE") ||
            !prepare(commit, "COMMIT") || !prepare(rollback, "ROLLBACK"))
            return fail(Failure::Blocked, "cannot prepare statements: " + lastError());
        // Done last, so that the switch to WAL and the table creation still had the longer wait.
        // From here a locked file makes a commit fail at once and the frame goes on.
        sqlite3_busy_timeout(db, 0);
        return a;
    }

    bool run(Stmt& st) {
        // The result is taken from the step, before the reset. Resetting after a failure as well
        // leaves the statement ready for the next commit, and clearing the bindings drops pointers
        // into the caller's strings. A statement that returns a row counts as failed.
        int rc = sqlite3_step(st.s);
        sqlite3_reset(st.s);
        sqlite3_clear_bindings(st.s);
        return rc == SQLITE_DONE;
    }
};

namespace {

// Renames the file and its WAL companions to the first free ".corrupt-N" name.
std::string moveAside(const std::string& path, std::error_code& ec) {
    std::string aside;
    for (int n = 1;; ++n) {
        // The companion names are tested too, so a rename does not land on files left from an
        // earlier move. The suffix follows the new name, as in "x.corrupt-1-wal", because SQLite
        // finds a WAL by the database's full name.
        aside = path + ".corrupt-" + std::to_string(n);
        if (!exists(aside) && !exists(aside + "-wal") && !exists(aside + "-shm")) break;
    }
    // The main file goes first: if it cannot be renamed, nothing has moved and an empty name tells
    // the caller, with the reason in ec. A companion that fails to move is ignored.
    fs::rename(path, aside, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        if (exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ignored);
    }
    return aside;
}

}  // namespace

namespace {

// The folder counts as well as the file, because SQLite creates its -wal and -shm files beside the
// database. A bare file name has no parent and is looked up in the current folder.
bool writable(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    const std::string dir = parent.empty() ? "." : parent.string();
    return ::access(path.c_str(), W_OK) == 0 && ::access(dir.c_str(), W_OK) == 0;
}

std::string freeName(const std::string& path, const char* suffix) {
    for (int n = 1;; ++n) {
        std::string name = path + suffix + std::to_string(n);
        if (!exists(name)) return name;
    }
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Log& log) {
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->path_ = path;
    store->log_ = &log;
    store->db_ = std::make_unique<Db>();
    Db& db = *store->db_;

    // Hands over the store, so each call must be returned straight away; `store` is empty
    // afterwards. The reported flag is set because the reason is logged here.
    auto memoryOnly = [&](const std::string& why) {
        db.closeDb();
        db.memoryOnly = true;
        db.reportedMemoryOnly = true;
        log.error("settings " + path + ": " + why + "; playing on, but nothing will be saved");
        return std::move(store);
    };

    const bool existed = exists(path) || exists(path + "-wal");
    if (existed && !writable(path)) {
        Attempt a = db.open(path, store->values_, true);
        if (a.failure != Failure::None) {
            store->values_.clear();
            return memoryOnly("the file cannot be written, and " + a.what);
        }
        for (const auto& r : db.repaired) log.info("settings " + path + ": key '" + r.key + "' held " + r.why + "; it reads as its default");
        db.readOnly = true;
        db.closeDb();
        db.memoryOnly = db.reportedMemoryOnly = true;
        log.error("settings " + path + ": the file may be read but not written: its values are loaded, changes will not be saved");
        return store;
    }

    if (!existed) {
        const fs::path parent = fs::path(path).parent_path();
        if (::access(parent.empty() ? "." : parent.c_str(), W_OK) != 0)
            return memoryOnly("the folder cannot be written");
    }
    Attempt a = db.open(path, store->values_, false);
    if (a.failure == Failure::None) {
        store->recoverKeys();
        return store;
    }
    // A file that did not exist before is not moved aside, since there is nothing in it to keep.
    if (a.failure == Failure::Blocked || !existed) {
        // Values read before the failure are kept, so a locked file still reads.
        if (!existed) store->values_.clear();
        return memoryOnly(a.what);
    }

    // The connection must be gone before the rename, and before open() overwrites the handle. Bad
    // failures arise only before checkpointing on close is turned back on, so closing leaves the
    // -wal as it was for moveAside to carry along.
    db.closeDb();
    store->values_.clear();
    std::error_code ec;
    std::string aside = moveAside(path, ec);
    if (aside.empty()) return memoryOnly(a.what + "; cannot move it aside: " + ec.message());
    log.error("settings " + path + ": " + a.what + "; moved to " + aside + ", starting fresh");

    Attempt fresh = db.open(path, store->values_, false);
    if (fresh.failure != Failure::None) {
        store->values_.clear();
        return memoryOnly("cannot create a fresh store: " + fresh.what);
    }
    return store;
}

// Bad keys were left out while loading: keep the file as it was once, then
// let the next commit write the repairs.
void SqliteStore::recoverKeys() {
    Db& d = *db_;
    if (d.repaired.empty()) return;
    const std::string copy = freeName(path_, ".recovered-");
    Stmt into;
    // VACUUM INTO writes the database's present content to a new file, including what is still in
    // the WAL, which a plain file copy would miss. It runs before any key is marked, so the copy
    // holds the values as they were read.
    bool kept = sqlite3_prepare_v2(d.db, "VACUUM INTO ?1", -1, &into.s, nullptr) == SQLITE_OK;
    if (kept) {
        sqlite3_bind_text(into.s, 1, copy.data(), static_cast<int>(copy.size()), SQLITE_STATIC);
        kept = sqlite3_step(into.s) == SQLITE_DONE;
    }
    for (const auto& r : d.repaired) {
        const bool text = values_.count(r.key) > 0;
        log_->info("settings " + path_ + ": key '" + r.key + "' held " + r.why +
                   (text ? "; invalid bytes replaced" : "; it reads as its default"));
        // Without a copy nothing is marked, so the only record of the old values is not
        // overwritten. A marked key that was dropped is absent from the map, and persist() deletes
        // its row; a repaired text is in the map and is written back.
        if (kept && r.rewrite) markChanged(r.key);
    }
    if (kept)
        log_->info("settings " + path_ + ": every other key is kept; the file as it was is copied to " + copy);
    else
        log_->error("settings " + path_ + ": could not copy the file aside (" + d.lastError() + "); the bad keys stay in it as they are");
    d.repaired.clear();
}

SqliteStore::~SqliteStore() {
    // The save has to happen here: in the base class destructor, persist() would no longer reach
    // this class and db_ would be gone.
    if (!db_ || db_->memoryOnly || !db_->db || !dirty()) return;
    // The last chance to save: worth a short wait for another program's lock.
    sqlite3_busy_timeout(db_->db, 80);
    if (!commit()) log_->error("settings " + path_ + ": the last changes could not be saved: " + lastFailure_);
}

bool SqliteStore::readOnly() const { return db_ && db_->readOnly; }

bool SqliteStore::persist(const std::set<std::string>& keys, const std::map<std::string, StoreValue, std::less<>>& values) {
    Db& d = *db_;
    if (d.memoryOnly) {
        if (!d.reportedMemoryOnly) log_->error("settings " + path_ + ": not saved, the store is in memory only");
        d.reportedMemoryOnly = true;
        return false;
    }
    // A failure is said once, not every frame it lasts; the keys stay pending.
    auto failed = [&](const std::string& what) {
        // Code and message are read before the rollback, which would replace them with its own
        // result.
        const int code = sqlite3_extended_errcode(d.db);
        std::string msg = d.lastError();
        // Autocommit is off only inside a transaction. A failed BEGIN opened none, and some errors
        // make SQLite roll back by itself; in both cases a ROLLBACK would fail.
        if (!sqlite3_get_autocommit(d.db)) d.run(d.rollback);
        const bool busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
        // All lock failures share one text whichever step met them, so a lock that lasts many
        // frames gives one notice.
        const std::string failure = busy ? "busy" : what + " failed: " + msg;
        if (failure != lastFailure_) {
            if (busy)
                log_->info("settings " + path_ + ": another program is writing the file; changes are kept and saved once it is free");
            else
                log_->error("settings " + path_ + ": " + failure + "; changes are kept and tried again");
        }
        lastFailure_ = failure;
        return false;
    };
    // BEGIN IMMEDIATE takes the write lock up front, so another writer shows up here, before any
    // key is written.
    if (!d.run(d.begin)) return failed("begin");
    for (const std::string& key : keys) {
        auto it = values.find(key);
        if (it == values.end()) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying. The strings belong to
            // `keys` and `values`, which outlive the run() that steps the statement and clears it.
            // Deleting a key that has no row succeeds.
            sqlite3_bind_text(d.erase.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!d.run(d.erase)) return failed("delete of '" + key + "'");
            continue;
        }
        sqlite3_bind_text(d.upsert.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* i = std::get_if<std::int32_t>(&it->second))
            sqlite3_bind_int(d.upsert.s, 2, *i);
        else {
            const auto& s = std::get<std::string>(it->second);
            sqlite3_bind_text(d.upsert.s, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        if (!d.run(d.upsert)) return failed("write of '" + key + "'");
    }
    if (!d.run(d.commit)) return failed("commit");
    if (!lastFailure_.empty()) log_->info("settings " + path_ + ": saved again");
    lastFailure_.clear();
    return true;
}

}  // namespace platform
