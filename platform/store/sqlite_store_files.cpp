/*
 * Keeps a settings database and the files named after it together on disk, by building names from
 * the path plus "-wal", "-journal" and "-shm". The free functions probe access and rename files,
 * and moveAside takes its target from freeName. setAsideStrayJournals combines them with the
 * header and journal checks of the store file code, and must run before SQLite opens the path. Its
 * failures go to the log and not to the caller.
 */
#include "platform/store/sqlite_store_files.hpp"

#include <unistd.h>

#include "platform/store/sqlite_store_db.hpp"

namespace platform {

namespace store_files {

bool exists(const std::string& p) {
    std::error_code ec;
    // The link itself is looked at, not its target, so a dangling link still counts as a taken
    // name.
    return fs::exists(fs::symlink_status(p, ec));
}

bool writable(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    const std::string dir = parent.empty() ? "." : parent.string();
    // The folder matters as much as the file, since SQLite creates and deletes journals beside it.
    return ::access(path.c_str(), W_OK) == 0 && ::access(dir.c_str(), W_OK) == 0;
}

bool folderWritable(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return ::access(parent.empty() ? "." : parent.c_str(), W_OK) == 0;
}

std::string freeName(const std::string& path, const char* suffix) {
    for (int n = 1;; ++n) {
        std::string name = path + suffix + std::to_string(n);
        // With suffix ".foreign-", "a.db" becomes "a.db.foreign-1"; if only "a.db.foreign-1-wal"
        // is there, the result is number 2, so a moved file cannot pick up an older journal.
        if (!exists(name) && !exists(name + "-wal") && !exists(name + "-journal")) return name;
    }
}

std::string moveAside(const std::string& path, const char* suffix, std::error_code& ec) {
    const std::string aside = freeName(path, suffix);
    fs::rename(path, aside, ec);
    // On failure the journals have not been touched and still sit beside their file; the caller
    // gets an empty name and the reason in ec.
    if (ec) return {};
    for (const char* journal : {"-wal", "-journal"}) {
        std::error_code ignored;
        if (exists(path + journal)) fs::rename(path + journal, aside + journal, ignored);
    }
    std::error_code ignored;
    fs::remove(path + "-shm", ignored);
    return aside;
}

}  // namespace store_files

using namespace store_files;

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
    // None and Continues leave the journal where it is, for SQLite to handle.
    if (verdict != JournalVerdict::Foreign && verdict != JournalVerdict::Stale) return;
    const std::string aside = freeName(path + "-wal", ".foreign-");
    fs::rename(path + "-wal", aside, ec);
    if (ec) {
        log_->error("settings " + path + ": the journal beside it does not belong to it (" + why + ") and cannot be set aside: " + ec.message());
        return;
    }
    // The index goes only after the journal has moved; when the rename fails, both stay as they
    // were.
    fs::remove(path + "-shm", ec);
    log_->error("settings " + path + ": the journal beside it does not belong to it (" + why + "); set aside as " + aside + ", the file is kept as it was");
}

}  // namespace platform
