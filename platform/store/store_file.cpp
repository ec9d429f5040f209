/*
 * Reads a settings file and its -wal journal directly, without SQLite, and changes neither.
 * readStoreFileHeader sorts the path into a kind and, for a database, extracts its application id
 * and generation. checkJournal takes that header, replays the journal's checksums frame by frame
 * and compares the generations found in committed copies of page 1 with the file's. inUseByAnother
 * asks the system about locks, so that a caller can leave a live journal alone.
 */
#include "platform/store/store_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

namespace {

std::uint32_t bigEndian(const unsigned char* p) {
    // Each byte is widened before its shift, so a high first byte cannot overflow a signed int.
    // The bytes 5A 52 56 4C give 0x5A52564C.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// Closes on scope exit; opened without following a link planted in its place.
struct Fd {
    int fd = -1;
    // O_NOFOLLOW makes the open fail when the last part of the path is a link, which leaves fd at
    // -1 for the caller to check.
    explicit Fd(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same descriptor twice.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

bool readAt(int fd, unsigned char* into, std::size_t n, off_t at) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, into + done, n - done, at + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        // End of file counts as failure too, but leaves errno alone; readStoreFileHeader clears
        // errno first to tell the two apart.
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// The journal's running checksum over 32-bit words in the journal's byte order.
void checksum(const unsigned char* data, std::size_t n, bool big, std::uint32_t& s0, std::uint32_t& s1) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        std::uint32_t a, b;
        if (big) {
            a = bigEndian(data + i);
            b = bigEndian(data + i + 4);
        } else {
            std::memcpy(&a, data + i, 4);
            std::memcpy(&b, data + i + 4, 4);
        }
        // The order matters: s1 takes in the s0 just updated. From 0, 0 the words 1, 2 give s0 =
        // 1, s1 = 3, and then 3, 4 give s0 = 7, s1 = 14. Sums wrap at 32 bits, as the format
        // expects.
        s0 += a + s1;
        s1 += b + s0;
    }
}

}  // namespace

StoreFileHeader readStoreFileHeader(const std::string& path) {
    StoreFileHeader h;
    struct stat st {};
    // lstat sees a link as a link, so it ends up as NotDatabase below. Only ENOENT leaves the kind
    // at Missing.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            h.kind = StoreFileHeader::Kind::Unreadable;
            h.why = std::strerror(errno);
        }
        return h;
    }
    if (!S_ISREG(st.st_mode)) {
        h.kind = StoreFileHeader::Kind::NotDatabase;
        return h;
    }
    if (st.st_size == 0) {
        h.kind = StoreFileHeader::Kind::Empty;
        return h;
    }
    Fd f(path);
    if (f.fd < 0) {
        h.kind = StoreFileHeader::Kind::Unreadable;
        h.why = std::strerror(errno);
        return h;
    }
    std::array<unsigned char, 100> b{};
    if (st.st_size < static_cast<off_t>(b.size())) {
        h.kind = StoreFileHeader::Kind::NotDatabase;
        return h;
    }
    errno = 0;
    if (!readAt(f.fd, b.data(), b.size(), 0)) {
        h.kind = StoreFileHeader::Kind::Unreadable;
        h.why = errno ? std::strerror(errno) : "the file ended early";
        return h;
    }
    // Sixteen bytes include the literal's closing zero, which is part of the signature.
    if (std::memcmp(b.data(), "SQLite format 3", 16) != 0) {
        h.kind = StoreFileHeader::Kind::NotDatabase;
        return h;
    }
    h.kind = StoreFileHeader::Kind::Database;
    h.generation = bigEndian(b.data() + 60);
    h.applicationId = bigEndian(b.data() + 68);
    return h;
}

JournalVerdict checkJournal(const std::string& walPath, const StoreFileHeader& file, std::string& why) {
    Fd f(walPath);
    if (f.fd < 0) return JournalVerdict::None;
    unsigned char hdr[32];
    if (!readAt(f.fd, hdr, sizeof hdr, 0)) return JournalVerdict::None;
    const std::uint32_t magic = bigEndian(hdr);
    if (magic != 0x377f0682 && magic != 0x377f0683) return JournalVerdict::None;
    // The low bit of the magic number picks the byte order of the checksum words; the header
    // fields themselves are big-endian either way.
    const bool big = (magic & 1) != 0;
    const std::uint32_t pageSize = bigEndian(hdr + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return JournalVerdict::None;
    std::uint32_t s0 = 0, s1 = 0;
    // s0 and s1 are not reset after this: the first frame's checksum goes on from the header's,
    // and each later one from the frame before.
    checksum(hdr, 24, big, s0, s1);
    if (s0 != bigEndian(hdr + 24) || s1 != bigEndian(hdr + 28)) return JournalVerdict::None;

    // Walk the frames as SQLite would: each must carry the header's salts and
    // the running checksum; only frames up to the last commit count.
    struct Page1 {
        std::uint32_t applicationId, generation;
    };
    // Copies of page 1 wait in pending until a commit frame moves them to committed, so an
    // unfinished transaction at the end has no say in the verdict.
    std::vector<Page1> pending, committed;
    // A frame is a 24-byte header and one page. With 4096-byte pages it takes 4120 bytes, so
    // frames start at 32, 4152, 8272 and so on.
    std::vector<unsigned char> frame(24 + pageSize);
    bool anyCommit = false;
    for (off_t at = 32;; at += static_cast<off_t>(frame.size())) {
        // A short or unreadable tail ends the walk without an error; the commits before it still
        // count.
        if (!readAt(f.fd, frame.data(), frame.size(), at)) break;
        if (std::memcmp(frame.data() + 8, hdr + 16, 8) != 0) break;
        // The checksum covers the first 8 header bytes and the page, leaving out the salts and the
        // stored checksum itself.
        checksum(frame.data(), 8, big, s0, s1);
        checksum(frame.data() + 24, pageSize, big, s0, s1);
        if (s0 != bigEndian(frame.data() + 16) || s1 != bigEndian(frame.data() + 20)) break;
        if (bigEndian(frame.data()) == 1)
            pending.push_back({bigEndian(frame.data() + 24 + 68), bigEndian(frame.data() + 24 + 60)});
        // A nonzero database size in this field marks the last frame of a commit.
        if (bigEndian(frame.data() + 4) != 0) {
            anyCommit = true;
            committed.insert(committed.end(), pending.begin(), pending.end());
            pending.clear();
        }
    }
    if (!anyCommit) return JournalVerdict::None;
    if (committed.empty()) {
        why = "it never rewrites the file's header, as every commit of the game does";
        return JournalVerdict::Foreign;
    }
    // A fresh file's first commits come before its stamp: the journal's last header counts.
    if (committed.back().applicationId != kStoreApplicationId) {
        why = "it belongs to another program's file";
        return JournalVerdict::Foreign;
    }
    std::uint32_t first = committed.back().generation;
    // Page copies from before the stamp are skipped, so the start is the first generation that
    // carries our id. The check above guarantees that there is one.
    for (const Page1& p : committed)
        if (p.applicationId == kStoreApplicationId) {
            first = p.generation;
            break;
        }
    const std::uint32_t last = committed.back().generation;
    // With the file at generation 7, a journal starting at 8 continues it, while one starting at 9
    // has a gap and is Foreign. One that starts early enough but ends at 6 is Stale; ending at 7
    // is still accepted.
    if (first > file.generation + 1) {
        why = "it starts at commit " + std::to_string(first) + ", after the file's " + std::to_string(file.generation);
        return JournalVerdict::Foreign;
    }
    if (last < file.generation) {
        why = "it ends at commit " + std::to_string(last) + ", before the file's " + std::to_string(file.generation);
        return JournalVerdict::Stale;
    }
    return JournalVerdict::Continues;
}

bool inUseByAnother(const std::string& path) {
    // The byte ranges SQLite's own locks take: the index's lock bytes, and the
    // database's pending, reserved and shared bytes.
    auto locked = [](const std::string& file, off_t start, off_t len) {
        // Closing this descriptor drops any POSIX locks this process holds on the file, so call
        // this before opening the database here.
        Fd f(file);
        if (f.fd < 0) return false;
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = start;
        fl.l_len = len;
        // F_GETLK takes no lock. It asks whether a write lock would be blocked, which another
        // process's read or write lock does; a failed query counts as not locked.
        return ::fcntl(f.fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    };
    return locked(path + "-shm", 120, 16) || locked(path, 0x40000000, 512);
}

}  // namespace platform
