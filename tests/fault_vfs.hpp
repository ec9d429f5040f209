/*
 * Puts a thin layer between SQLite and its default VFS, so that a test can make reads or writes
 * fail while a connection is in use. Constructing the class registers a copy of the default VFS
 * with its own open(), and connections opened by default from then on go through it. Each opened
 * file is a wrapper with the real file stored right behind it, and its method table forwards calls
 * to that file after looking at the two static flags. Connections must be closed before the object
 * goes, because SQLite keeps using the registered VFS for as long as they are open.
 */
#pragma once
// An SQLite VFS over the default one that fails reads or writes on demand,
// for I/O errors at a chosen moment. Installed as the default while it lives.

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace zorvel::testing {

class FaultVfs {
public:
    // Reads of the database file fail (I/O error) while set.
    inline static std::atomic<bool> failReads{false};
    // Writes to the database or its journal fail with this code while non-zero.
    inline static std::atomic<int> failWrites{0};

    FaultVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        // A full copy keeps the default's other functions, such as deleting files and telling the
        // time; only the name, file size, app data and xOpen are changed.
        vfs_ = *real_;
        vfs_.zName = "zorvel-fault";
        // SQLite allocates this many bytes for each file, so it must cover the wrapper and the
        // default VFS's own file behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = real_;
        vfs_.xOpen = &open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultVfs() {
        failReads = false;
        failWrites = 0;
        sqlite3_vfs_unregister(&vfs_);
        // Registering a VFS again with 1 makes it the default once more. The flags are cleared
        // first because they are static and would carry over to the next test.
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite holds the address of vfs_, so the object must stay where it was built.
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

private:
    struct File {
        // Must come first: SQLite passes a pointer to this member, and real() casts it back to
        // File.
        sqlite3_file base;
        sqlite3_file* real;
        bool mainDb;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* under = static_cast<sqlite3_vfs*>(vfs->pAppData);
        auto* f = reinterpret_cast<File*>(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        f->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        // Called with under, not vfs, since the default's xOpen may read its own pAppData, which
        // the copy has replaced.
        const int rc = under->xOpen(under, name, f->real, flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open, so the wrapper
        // copies whether the real file has methods.
        f->base.pMethods = f->real->pMethods ? methods(f->real->pMethods) : nullptr;
        return rc;
    }

    static const sqlite3_io_methods* methods(const sqlite3_io_methods* under) {
        static sqlite3_io_methods m;
        static const sqlite3_io_methods* from = nullptr;
        // One table serves the files and is refilled when a file brings a different one. The
        // functions find their target through real(f), so they do not depend on which table was
        // copied; only the version number comes from it.
        if (from == under) return &m;
        from = under;
        m = *under;
        m.xClose = [](sqlite3_file* f) {
            const int rc = real(f)->pMethods->xClose(real(f));
            f->pMethods = nullptr;
            return rc;
        };
        m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
            // Only the main database fails; reads of its journal go through as usual.
            if (failReads && reinterpret_cast<File*>(f)->mainDb) return SQLITE_IOERR_READ;
            return real(f)->pMethods->xRead(real(f), p, n, at);
        };
        m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
            // There is no mainDb check, so journal writes fail as well. The flag is read once, so
            // the code tested is the code returned even if another thread changes it.
            if (const int code = failWrites) return code;
            return real(f)->pMethods->xWrite(real(f), p, n, at);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); };
        m.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); };
        m.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); };
        m.xFileControl = [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
        m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
        m.xShmMap = [](sqlite3_file* f, int i, int sz, int ext, void volatile** p) {
            return real(f)->pMethods->xShmMap(real(f), i, sz, ext, p);
        };
        m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); };
        m.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); };
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) { return real(f)->pMethods->xFetch(real(f), at, n, p); };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) { return real(f)->pMethods->xUnfetch(real(f), at, p); };
        return &m;
    }

    // Belongs to SQLite and is never freed here.
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
};

}  // namespace zorvel::testing
