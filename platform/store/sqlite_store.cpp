/*
 * Keeps the settings map in a SQLite file, and keeps play going when that file is locked, damaged,
 * foreign or unwritable. Opening ends in one of three states held in Db: a live connection,
 * waiting (the file is kept and tried again), or memory only, which is final. Commits from the
 * base class arrive in persist(), which first retries a waiting file and then writes the changed
 * keys in one transaction. The destructor makes one last attempt.
 */
#include <unistd.h>

#include "platform/store/sqlite_store_db.hpp"
#include "platform/store/sqlite_store_files.hpp"

namespace platform {

using namespace store_files;

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Log& log, Access access) {
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->path_ = path;
    store->log_ = &log;
    store->db_ = std::make_unique<Db>();
    Db& db = *store->db_;

    // Ends open() with a store that lives in memory. It moves `store` out, so nothing may use that
    // pointer afterwards; marking the loss as reported keeps persist() from logging it again.
    auto memoryOnly = [&](const std::string& why) {
        db.closeDb();
        db.memoryOnly = true;
        db.reportedMemoryOnly = true;
        log.error("settings " + path + ": " + why + "; playing on, but nothing will be saved");
        return std::move(store);
    };

    if (access == Access::ReadWrite && folderWritable(path)) store->setAsideStrayJournals();
    // Asked before db.open(), which creates a missing file and so would hide that there was none.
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
    // Whatever was read before the block stays in values_, and a.complete tells startWaiting()
    // whether that is the whole file.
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
    // The probe below opens the file as immutable, which ignores a -wal or journal. With one
    // present, the file alone could give old or half-written values, so the probe is not tried.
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
    // persist() may ask every frame: with the default 2000 ms, a try at 10.0 s turns calls away
    // until 12.0 s. The destructor passes true to skip the interval.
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
    // adopt() also drops the pending change. Say the session set a=1 and c=3 and the file holds
    // a=5 and b=2: the values become a=5, b=2, c=3, and only c is still to be written. A pending
    // removal of a key the file holds is undone the same way.
    if (!db.waitingComplete)
        for (auto& [key, value] : read) adopt(key, std::move(value));
    // Has to follow the merge: adopt() clears a key's change mark, and would wipe the one set here
    // for a repaired text.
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
    // VACUUM INTO refuses a target that already holds data, so the name must be a free one. It has
    // to run before the repairs are committed.
    bool kept = sqlite3_prepare_v2(d.db, "VACUUM INTO ?1", -1, &into.s, nullptr) == SQLITE_OK;
    if (kept) {
        sqlite3_bind_text(into.s, 1, copy.data(), static_cast<int>(copy.size()), SQLITE_STATIC);
        kept = sqlite3_step(into.s) == SQLITE_DONE;
    }
    for (const auto& r : d.repaired) {
        const bool text = values_.count(r.key) > 0;
        log_->info("settings " + path_ + ": key '" + r.key + "' held " + r.why +
                   (text ? "; invalid bytes replaced" : "; it reads as its default"));
        // The mark makes persist() overwrite a repaired text, or delete the row of a dropped
        // value, which is missing from values_. Without a copy no key is marked here.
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
    // A successful retry reopens the file with a lock timeout of zero, so the longer timeout below
    // must be set after it.
    if (db_->waiting && !retryOpen(true)) {
        log_->error("settings " + path_ + ": the last changes could not be saved: the file still cannot be used");
        return;
    }
    if (!db_->db) return;
    // The last chance to save, at quit: worth a short wait for another program's lock.
    sqlite3_busy_timeout(db_->db, 80);
    // Has to happen here and not in the base destructor: by then this class's persist() and db_
    // are gone.
    if (!commit()) log_->error("settings " + path_ + ": the last changes could not be saved: " + lastFailure_);
}

bool SqliteStore::readOnly() const { return db_ && db_->readOnly; }

// Also true while waiting, since pending changes can still reach the file.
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
    // `keys` is the base's own changed_ set, so the retry above may have added marks to it or,
    // when the file's values won, emptied it.
    if (keys.empty()) return true;
    // A failure is said once, not every frame it lasts; the keys stay pending.
    const std::int64_t generation = d.generation;
    auto failed = [&](const std::string& what) {
        // Code and text are read before the rollback, which would replace them on the connection.
        const int code = sqlite3_extended_errcode(d.db);
        std::string msg = d.lastError();
        // Autocommit is off only inside a transaction. It is still on when BEGIN failed or SQLite
        // has already rolled back by itself, and a ROLLBACK would then fail.
        if (!sqlite3_get_autocommit(d.db)) d.run(d.rollback);
        // countCommit() may have moved the count on before the failure. From 41 it writes 42; if
        // COMMIT then fails, the rollback leaves 41 in the header, and the count in memory must
        // match it.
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
    // BEGIN IMMEDIATE takes the write lock at once, so another program's lock shows here, before
    // any key is written.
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
    // Counted inside the transaction, so the header and the rows reach the file together or not at
    // all.
    if (!d.countCommit()) return failed("header update");
    if (!d.run(d.commit)) return failed("commit");
    if (!lastFailure_.empty()) log_->info("settings " + path_ + ": saved again");
    lastFailure_.clear();
    return true;
}

}  // namespace platform
