#include <sqlite3.h>
#include <unistd.h>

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

namespace {

namespace fs = std::filesystem;

bool exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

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
bool knownTable(std::string_view name) {
    return name == "kv" || name == "leaderboard" || name.rfind("sqlite_", 0) == 0;
}

}  // namespace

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

namespace {

bool writable(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    const std::string dir = parent.empty() ? "." : parent.string();
    return ::access(path.c_str(), W_OK) == 0 && ::access(dir.c_str(), W_OK) == 0;
}

bool folderWritable(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return ::access(parent.empty() ? "." : parent.c_str(), W_OK) == 0;
}

std::string freeName(const std::string& path, const char* suffix) {
    for (int n = 1;; ++n) {
        std::string name = path + suffix + std::to_string(n);
        if (!exists(name) && !exists(name + "-wal") && !exists(name + "-journal")) return name;
    }
}

// Renames the file, then its journals, to the first free `suffix`-N name; the
// index (-shm) is only derived from the journal and goes. A process killed
// between the renames leaves a journal without its file, which the next
// launch sets aside in turn.
std::string moveAside(const std::string& path, const char* suffix, std::error_code& ec) {
    const std::string aside = freeName(path, suffix);
    fs::rename(path, aside, ec);
    if (ec) return {};
    for (const char* journal : {"-wal", "-journal"}) {
        std::error_code ignored;
        if (exists(path + journal)) fs::rename(path + journal, aside + journal, ignored);
    }
    std::error_code ignored;
    fs::remove(path + "-shm", ignored);
    return aside;
}

}  // namespace

// What a launch does before SQLite sees the file: journals left without
// their file, and a -wal that does not continue the file, are set aside so
// that SQLite never applies them.
void SqliteStore::setAsideStrayJournals() {
    const std::string& path = path_;
    std::error_code ec;
    if (!exists(path)) {
        for (const char* journal : {"-wal", "-journal"}) {
            if (!exists(path + journal)) continue;
            const std::string aside = freeName(path + journal, ".orphaned-");
            fs::rename(path + journal, aside, ec);
            if (ec)
                log_->error("settings " + path + ": " + path + journal + " was left without its file and cannot be set aside: " + ec.message());
            else
                log_->error("settings " + path + ": " + path + journal + " was left without its file; set aside as " + aside + ", not applied");
        }
        fs::remove(path + "-shm", ec);
        return;
    }
    if (!exists(path + "-wal") || inUseByAnother(path)) return;
    const StoreFileHeader header = readStoreFileHeader(path);
    // Files from before the id cannot tell their journal from another: theirs is kept.
    if (header.kind != StoreFileHeader::Kind::Database || header.applicationId != kStoreApplicationId) return;
    std::string why;
    const JournalVerdict verdict = checkJournal(path + "-wal", header, why);
    if (verdict != JournalVerdict::Foreign && verdict != JournalVerdict::Stale) return;
    const std::string aside = freeName(path + "-wal", ".foreign-");
    fs::rename(path + "-wal", aside, ec);
    if (ec) {
        log_->error("settings " + path + ": the journal beside it does not belong to it (" + why + ") and cannot be set aside: " + ec.message());
        return;
    }
    fs::remove(path + "-shm", ec);
    log_->error("settings " + path + ": the journal beside it does not belong to it (" + why + "); set aside as " + aside + ", the file is kept as it was");
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Log& log, Access access) {
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->path_ = path;
    store->log_ = &log;
    store->db_ = std::make_unique<Db>();
    Db& db = *store->db_;

    auto memoryOnly = [&](const std::string& why) {
        db.closeDb();
        db.memoryOnly = true;
        db.reportedMemoryOnly = true;
        log.error("settings " + path + ": " + why + "; playing on, but nothing will be saved");
        return std::move(store);
    };

    if (access == Access::ReadWrite && folderWritable(path)) store->setAsideStrayJournals();
    const bool existed = exists(path);
    if (existed && (access == Access::ReadOnly || !writable(path))) {
        Attempt a = db.open(path, store->values_, true);
        if (a.failure != Failure::None) {
            store->values_.clear();
            return memoryOnly(std::string(access == Access::ReadOnly ? "its values cannot be read" : "the file cannot be written") +
                              ", and " + a.what);
        }
        for (const auto& r : db.repaired) log.info("settings " + path + ": key '" + r.key + "' held " + r.why + "; it reads as its default");
        db.readOnly = true;
        db.closeDb();
        db.memoryOnly = db.reportedMemoryOnly = true;
        if (access == Access::ReadWrite)
            log.error("settings " + path + ": the file may be read but not written: its values are loaded, changes will not be saved");
        return store;
    }
    if (access == Access::ReadOnly) return memoryOnly("there is no file to read");

    if (!existed && !folderWritable(path)) return memoryOnly("the folder cannot be written");
    // SQLite would take a short file for an empty database and write over it.
    if (existed && readStoreFileHeader(path).kind == StoreFileHeader::Kind::NotDatabase) {
        Attempt bad;
        bad.failure = Failure::Bad;
        bad.what = "not a settings file (no database header)";
        store->replaceFile(bad);
        return store;
    }
    Attempt a = db.open(path, store->values_, false);
    if (a.failure == Failure::None) {
        store->recoverKeys();
        return store;
    }
    if (!existed) {
        store->values_.clear();
        return memoryOnly(a.what);
    }
    if (a.failure == Failure::Blocked) {
        store->startWaiting(a);
        return store;
    }
    store->replaceFile(a);
    return store;
}

// The file is kept where it is: play goes on with what could be read, and
// the file is tried again from time to time (and at the next launch).
void SqliteStore::startWaiting(const Attempt& a) {
    Db& db = *db_;
    db.closeDb();
    db.waiting = true;
    db.waitingComplete = a.complete;
    db.lastTry = std::chrono::steady_clock::now();
    const bool journal = exists(path_ + "-wal") || exists(path_ + "-journal");
    if (!a.complete && !a.busy && !journal) {
        // A full disk cannot make the index a WAL file needs: the file alone still reads.
        std::map<std::string, StoreValue, std::less<>> read;
        Db probe;
        if (probe.open(path_, read, true).failure == Failure::None) {
            values_ = std::move(read);
            db.waitingComplete = true;
        }
    }
    const std::string held = !a.busy ? "the file cannot be used now (" + a.what + ")"
                                     : "another program holds the file's lock";
    const std::string values = db.waitingComplete ? "its values are read"
                               : values_.empty()  ? "its values cannot be read yet"
                                                  : "only some of its values could be read";
    log_->error("settings " + path_ + ": " + held + "; the file is kept as it is, " + values +
                ", and changes are saved once it can be written");
}

// Moves a damaged or foreign file aside and starts a fresh one; false when
// the store had to fall back to memory.
bool SqliteStore::replaceFile(const Attempt& a) {
    Db& db = *db_;
    db.closeDb();
    std::error_code ec;
    const bool foreign = a.failure == Failure::Foreign;
    std::string aside = moveAside(path_, foreign ? ".foreign-" : ".corrupt-", ec);
    auto toMemory = [&](const std::string& why) {
        db.memoryOnly = db.reportedMemoryOnly = true;
        db.waiting = false;
        log_->error("settings " + path_ + ": " + why + "; playing on, but nothing will be saved");
        return false;
    };
    if (aside.empty()) return toMemory(a.what + "; cannot move it aside: " + ec.message());
    log_->error("settings " + path_ + ": " + a.what + "; moved to " + aside + ", starting fresh");
    std::map<std::string, StoreValue, std::less<>> none;
    Attempt fresh = db.open(path_, none, false);
    if (fresh.failure != Failure::None) return toMemory("cannot create a fresh store: " + fresh.what);
    return true;
}

// Tries the kept file again. The values the session had are merged: when
// the file could not be read at launch, the file's values win and only keys
// it lacks are written; when it was read, the session's changes win.
bool SqliteStore::retryOpen(bool now) {
    Db& db = *db_;
    const auto t = std::chrono::steady_clock::now();
    if (!now && t - db.lastTry < retryEvery_) return false;
    db.lastTry = t;
    std::map<std::string, StoreValue, std::less<>> read;
    Attempt a = db.open(path_, read, false);
    if (a.failure == Failure::Blocked) {
        db.closeDb();
        return false;
    }
    db.waiting = false;
    if (a.failure != Failure::None) {
        if (!replaceFile(a)) return false;
        for (const auto& [key, value] : values_) markChanged(key);
        log_->info("settings " + path_ + ": the values of this session go into the fresh file");
        return true;
    }
    if (!db.waitingComplete)
        for (auto& [key, value] : read) adopt(key, std::move(value));
    recoverKeys();
    log_->info("settings " + path_ + ": the file can be used again" +
               std::string(db.waitingComplete ? "; changes are saved" : "; its values are loaded, changes are saved"));
    return true;
}

// Bad keys were left out while loading: keep the file as it was once, then
// let the next commit write the repairs.
void SqliteStore::recoverKeys() {
    Db& d = *db_;
    if (d.repaired.empty()) return;
    const std::string copy = freeName(path_, ".recovered-");
    Stmt into;
    bool kept = sqlite3_prepare_v2(d.db, "VACUUM INTO ?1", -1, &into.s, nullptr) == SQLITE_OK;
    if (kept) {
        sqlite3_bind_text(into.s, 1, copy.data(), static_cast<int>(copy.size()), SQLITE_STATIC);
        kept = sqlite3_step(into.s) == SQLITE_DONE;
    }
    for (const auto& r : d.repaired) {
        const bool text = values_.count(r.key) > 0;
        log_->info("settings " + path_ + ": key '" + r.key + "' held " + r.why +
                   (text ? "; invalid bytes replaced" : "; it reads as its default"));
        if (kept && r.rewrite) markChanged(r.key);
    }
    if (kept)
        log_->info("settings " + path_ + ": every other key is kept; the file as it was is copied to " + copy);
    else
        log_->error("settings " + path_ + ": could not copy the file aside (" + d.lastError() + "); the bad keys stay in it as they are");
    d.repaired.clear();
}

SqliteStore::~SqliteStore() {
    if (!db_ || db_->memoryOnly || !dirty()) return;
    if (db_->waiting && !retryOpen(true)) {
        log_->error("settings " + path_ + ": the last changes could not be saved: the file still cannot be used");
        return;
    }
    if (!db_->db) return;
    // The last chance to save, at quit: worth a short wait for another program's lock.
    sqlite3_busy_timeout(db_->db, 80);
    if (!commit()) log_->error("settings " + path_ + ": the last changes could not be saved: " + lastFailure_);
}

bool SqliteStore::readOnly() const { return db_ && db_->readOnly; }

bool SqliteStore::saves() const { return db_ && !db_->memoryOnly; }

bool SqliteStore::persist(const std::set<std::string>& keys, const std::map<std::string, StoreValue, std::less<>>& values) {
    Db& d = *db_;
    if (d.memoryOnly) {
        if (!d.reportedMemoryOnly) log_->error("settings " + path_ + ": not saved, the store is in memory only");
        d.reportedMemoryOnly = true;
        return false;
    }
    if (d.waiting && !retryOpen(false)) return false;
    if (d.memoryOnly) return false;
    if (keys.empty()) return true;
    // A failure is said once, not every frame it lasts; the keys stay pending.
    const std::int64_t generation = d.generation;
    auto failed = [&](const std::string& what) {
        const int code = sqlite3_extended_errcode(d.db);
        std::string msg = d.lastError();
        if (!sqlite3_get_autocommit(d.db)) d.run(d.rollback);
        d.generation = generation;
        const bool busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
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
    if (!d.run(d.begin)) return failed("begin");
    for (const std::string& key : keys) {
        auto it = values.find(key);
        if (it == values.end()) {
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
    if (!d.countCommit()) return failed("header update");
    if (!d.run(d.commit)) return failed("commit");
    if (!lastFailure_.empty()) log_->info("settings " + path_ + ": saved again");
    lastFailure_.clear();
    return true;
}

}  // namespace platform
