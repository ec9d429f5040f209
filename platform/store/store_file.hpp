#pragma once
// What the settings store learns about its file before SQLite touches it:
// whose file it is (from the 100-byte header) and whether a -wal journal
// beside it continues it. SQLite applies any well-formed journal it finds,
// so a journal copied from elsewhere, or one older than the file, would
// silently replace the file's contents.

#include <cstdint>
#include <string>

namespace platform {

// The id stamped on every settings file the game writes ("ZRVL").
inline constexpr std::uint32_t kStoreApplicationId = 0x5A52564C;

struct StoreFileHeader {
    enum class Kind {
        Missing,      // no file
        Empty,        // zero bytes: created, never written
        Unreadable,   // exists but cannot be read now (permissions, I/O error)
        NotDatabase,  // not an SQLite file at all
        Database,
    };
    Kind kind = Kind::Missing;
    std::uint32_t applicationId = 0;
    // The header's user version: the store counts its commits there.
    std::uint32_t generation = 0;
    std::string why;  // for Unreadable
};

StoreFileHeader readStoreFileHeader(const std::string& path);

// Whether the committed frames of `walPath` continue the file whose header
// is `file`: every commit the store makes rewrites the header with the next
// generation, so its journal ends with our id, starts at most one
// generation past the file and ends no earlier than it. A journal with no committed
// frame changes nothing and is accepted.
enum class JournalVerdict { None, Continues, Foreign, Stale };
JournalVerdict checkJournal(const std::string& walPath, const StoreFileHeader& file, std::string& why);

// True while another process has the database open (its locks on the file
// or on the -shm index), when its journal is live and none of our business.
bool inUseByAnother(const std::string& path);

}  // namespace platform
