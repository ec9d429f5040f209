// The store under the faults a player's disk can have: for each, what the
// game says, that opening and committing never wait, and that every value
// the file had is still there afterwards.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/core/log.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/store/store_file.hpp"
#include "tests/fault_vfs.hpp"
#include "tests/script_run.hpp"
#include "tests/store_fixture.hpp"

namespace fs = std::filesystem;
using platform::Log;
using platform::SqliteStore;
using zorvel::testing::FaultVfs;

namespace {

// Far above what opening or committing a small file costs; the faults used to cost 500 ms.
constexpr auto kNoWait = std::chrono::milliseconds(250);

// Reads the file in binary so that comparisons hold byte for byte. A file that cannot be opened
// gives an empty string, the same as an empty file.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts lines, not occurrences, so a test can demand that a fault is told exactly once over
// several frames, or not at all.
int said(const Log& log, const std::string& part) {
    int n = 0;
    for (const auto& l : log.recent()) n += l.find(part) != std::string::npos;
    return n;
}

// Another program with the file open in a process of its own, holding what
// `statements` took until released.
class OtherProgram {
public:
    // Forks a child that opens the file and runs the statements, and returns only once the child
    // has reported on the first pipe, so a lock is in place before the test goes on. The second
    // pipe never carries a byte: closing it is the signal to let go. If a pipe cannot be made,
    // holding() stays false and release() does nothing.
    OtherProgram(const std::string& file, const std::string& statements) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            // The child must drop its own copy of this write end, or its read below would never
            // see the end of the pipe and it would wait forever.
            close(release[1]);
            sqlite3* db = nullptr;
            char ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                              sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK
                          ? 'y'
                          : 'n';
            if (write(ready[1], &ok, 1) != 1) _exit(1);
            char c;
            // Blocks until the other side closes the pipe, when read returns 0 and the child goes
            // on to commit. Only a real read error, below 0, leaves without the commit.
            if (read(release[0], &c, 1) < 0) _exit(1);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            // Leaves at once, so the forked copy runs none of the test process's exit handlers or
            // destructors.
            _exit(0);
        }
        // With this copy closed, a child that dies before answering ends the read below with 0
        // bytes, and holding_ becomes false instead of the test hanging.
        close(ready[1]);
        close(release[0]);
        releaseFd_ = release[1];
        char c = 'n';
        holding_ = read(ready[0], &c, 1) == 1 && c == 'y';
        close(ready[0]);
    }
    ~OtherProgram() { release(); }
    bool holding() const { return holding_; }
    // Closing the pipe wakes the child, and waiting for its exit means its commit and close are
    // over when this returns. Setting pid_ to -1 makes a second call harmless, as when a test
    // releases early and the destructor follows.
    void release() {
        if (pid_ <= 0) return;
        close(releaseFd_);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;
    bool holding_ = false;
};

// A game killed after committing: its -wal stays beside the file.
void killedAfterCommit(const std::string& file, const std::function<void(SqliteStore&)>& write) {
    // The child ends through _exit, so the store's destructor never runs. A normal close of the
    // last connection would fold the -wal into the file and delete it, and the cases that need a
    // leftover -wal would have nothing to work with. The exit code carries the result of the
    // commit back to the parent.
    const pid_t pid = fork();
    if (pid == 0) {
        Log l;
        l.setEcho(false);
        auto s = SqliteStore::open(file, l);
        write(*s);
        _exit(s->commit() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(file + "-wal"));
}

// The steps the fault tests share. seed writes the values a player already has, openAndPlay runs a
// session over the faulty file, and expectPlayersValues reads the result back. The numbers in seed
// and expectPlayersValues must change together, and the 9 it also expects comes from the session's
// own writes.
class StoreFaultTable : public testing_game::StoreFileTest {
protected:
    // A player's file: a balance, a best and a language, closed cleanly.
    void seed(const std::string& file) {
        Log l;
        l.setEcho(false);
        auto s = SqliteStore::open(file, l);
        s->setInt("pomoci", 4321);
        s->setInt("score", 17);
        s->setText("jezik", "srpski");
        ASSERT_TRUE(s->commit());
    }
    // Opens the file anew, so the values come from the disk and not from the memory of the store
    // that wrote them. Callers drop their own store first.
    void expectPlayersValues(const std::string& file) {
        Log l;
        l.setEcho(false);
        auto s = SqliteStore::open(file, l);
        EXPECT_EQ(s->getInt("pomoci"), 4321);
        EXPECT_EQ(s->getInt("score"), 17);
        EXPECT_EQ(s->getText("jezik"), "srpski");
        EXPECT_EQ(s->getInt("trenutniSkor"), 9) << "the session's own write reached the file";
    }
    // Opens, plays three frames that write, lifts the fault, saves; each step without waiting.
    std::unique_ptr<SqliteStore> openAndPlay(const std::string& file, const std::function<void()>& lift) {
        auto t0 = std::chrono::steady_clock::now();
        auto s = SqliteStore::open(file, log);
        EXPECT_LT(std::chrono::steady_clock::now() - t0, kNoWait) << "opening waited";
        for (int frame = 0; frame < 3; ++frame) {
            s->setInt("trenutniSkor", 9);
            t0 = std::chrono::steady_clock::now();
            // The result is ignored on purpose: under some faults the commit fails and under
            // others it succeeds, and here only the time it takes matters.
            s->commit();
            EXPECT_LT(std::chrono::steady_clock::now() - t0, kNoWait) << "a frame waited";
        }
        // Faults that nothing can lift hand back an empty function, and calling one would throw.
        if (lift) lift();
        // With no interval between retries, the commit below is expected to reach the file now and
        // not at some later frame.
        s->retryEvery(std::chrono::milliseconds(0));
        s->setInt("trenutniSkor", 9);
        EXPECT_TRUE(s->commit()) << "saved once the fault is gone";
        EXPECT_TRUE(s->saves());
        return s;
    }
};

// Each round seeds a file, plants one fault in it, plays over it and checks the message, then
// closes everything and looks at what is left on disk. A new fault needs only a new row.
TEST_F(StoreFaultTable, EachFaultIsToldAndLosesNoValue) {
    struct Case {
        const char* name;
        // Makes the fault; hands back what lifts it (or nothing).
        std::function<std::function<void()>(const std::string& file)> plant;
        // Part of the log line that has to appear exactly once in the round.
        const char* says;
        const char* aside;  // the name a set-aside file gets, or ""
        // The player's values stay in the file (else they stay in the file set aside, byte for byte).
        bool valuesStay;
    };
    // The plant functions fill these two through references and the lift functions use them later,
    // so they are declared outside the table and live until the end of each round.
    std::unique_ptr<FaultVfs> vfs;
    std::unique_ptr<OtherProgram> other;
    // A fault that writes other bytes in the file's place; nothing lifts it.
    const auto replacedBy = [](std::function<void(const std::string&)> write) {
        // Takes write by value, because the call to replacedBy is long over when the loop runs the
        // returned function.
        return [write](const std::string& file) -> std::function<void()> {
            fs::remove(file);
            write(file);
            return {};
        };
    };
    const std::vector<Case> cases = {
        {"read error",
         [&](const std::string&) -> std::function<void()> {
             // The fault switches are static, so lifting one needs no object, but the FaultVfs
             // itself stays until the round has closed its store.
             vfs = std::make_unique<FaultVfs>();
             FaultVfs::failReads = true;
             return [&] { FaultVfs::failReads = false; };
         },
         "the file cannot be used now", "", true},
        {"write error (full disk)",
         [&](const std::string&) -> std::function<void()> {
             vfs = std::make_unique<FaultVfs>();
             FaultVfs::failWrites = SQLITE_FULL;
             return [&] { FaultVfs::failWrites = 0; };
         },
         "changes are kept and tried again", "", true},
        {"exclusive lock at launch",
         [&](const std::string& file) -> std::function<void()> {
             // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking
             // mode is what shuts readers out too.
             other = std::make_unique<OtherProgram>(file, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO kv VALUES('theirs', 1);");
             EXPECT_TRUE(other->holding());
             return [&] { other->release(); };
         },
         "another program holds the file's lock", "", true},
        {"reserved lock of a rollback journal at launch",
         [&](const std::string& file) -> std::function<void()> {
             // Takes the file out of WAL mode first, since only with a rollback journal does BEGIN
             // IMMEDIATE take the reserved lock, which lets others read but not write.
             sql(file, "PRAGMA journal_mode=DELETE;");
             other = std::make_unique<OtherProgram>(file, "BEGIN IMMEDIATE; INSERT INTO kv VALUES('theirs', 1);");
             EXPECT_TRUE(other->holding());
             return [&] { other->release(); };
         },
         "another program holds the file's lock", "", true},
        {"orphaned -wal (a move aside cut short)",
         [&](const std::string& file) -> std::function<void()> {
             fs::remove(file);
             killedAfterCommit(file, [](SqliteStore& s) { s.setInt("pomoci", 4321); });
             // Only the database is renamed, so its -wal stays behind with no file to belong to.
             // The session then starts on a fresh file, which is why the player's values are not
             // expected there.
             fs::rename(file, file + ".corrupt-1");
             return {};
         },
         "was left without its file", "-wal.orphaned-1", false},
        {"another install's -wal",
         [&](const std::string& file) -> std::function<void()> {
             const std::string elsewhere = (dir / "other.db").string();
             // The balance of 5 is a marker: if this -wal were replayed into the player's file,
             // 4321 would no longer be read.
             killedAfterCommit(elsewhere, [](SqliteStore& s) { s.setInt("pomoci", 5); });
             fs::copy_file(elsewhere + "-wal", file + "-wal");
             return {};
         },
         "does not belong to it", "-wal.foreign-1", true},
        {"this file's own -wal from earlier",
         [&](const std::string& file) -> std::function<void()> {
             fs::remove(file);
             // Leaves a -wal holding a balance of 1. It is copied away, seed then writes 4321 and
             // closes cleanly, and the old copy is put back. Replaying it would turn the balance
             // back to 1.
             killedAfterCommit(file, [](SqliteStore& s) { s.setInt("pomoci", 1); });
             fs::copy_file(file + "-wal", (dir / "old-wal").string());
             seed(file);
             fs::copy_file((dir / "old-wal").string(), file + "-wal");
             return {};
         },
         "does not belong to it", "-wal.foreign-1", true},
        {"a 1-byte file", replacedBy([](const std::string& file) { std::ofstream(file) << 'x'; }), "moved to",
         ".corrupt-1", false},
        {"another program's database",
         replacedBy([&](const std::string& file) {
             sql(file, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('mine');");
         }),
         "another program's database", ".foreign-1", false},
        {"another program's database with a kv table",
         replacedBy([&](const std::string& file) {
             // The kv table has the same layout as the game's own, so the id of 42 is all that
             // marks the file as someone else's. The same table without an id is kept, as the next
             // test shows.
             sql(file, "PRAGMA application_id = 42; CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;");
         }),
         "another program's database", ".foreign-1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty folder and a drained log for each case, so that the -1 in the expected names
        // and the single message can only come from this round.
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.takeRecent();
        const std::string file = (dir / "settings.db").string();
        seed(file);
        const auto lift = c.plant(file);
        const std::string asideName = *c.aside ? file + c.aside : "";
        // A suffix that starts with a dash names the -wal, any other the database itself:
        // -wal.foreign-1 is compared with settings.db-wal, .corrupt-1 with settings.db. The bytes
        // have to be read before the store opens, since opening is what moves the file.
        const std::string asideBytesBefore = asideName.empty() ? "" : readBytes(c.aside[0] == '-' ? file + "-wal" : file);

        auto s = openAndPlay(file, lift);
        EXPECT_EQ(said(log, c.says), 1) << "told once";
        if (c.valuesStay) {
            EXPECT_EQ(s->getInt("pomoci"), 4321);
            EXPECT_EQ(s->getInt("score"), 17);
        }
        // The store goes first, because an open connection still needs the VFS it was opened
        // through.
        s.reset();
        vfs.reset();
        other.reset();
        EXPECT_FALSE(fs::exists(file + ".corrupt-1") && c.valuesStay) << "a sound file is never moved aside";
        if (!asideName.empty()) {
            ASSERT_TRUE(fs::exists(asideName));
            if (!asideBytesBefore.empty()) {
                EXPECT_EQ(readBytes(asideName), asideBytesBefore) << "set aside as it was";
            }
        }
        if (c.valuesStay) {
            expectPlayersValues(file);
        } else {
            // The old values went aside with the old file, so the check is that the new file at
            // the same path kept the session's 9.
            Log l;
            l.setEcho(false);
            EXPECT_EQ(SqliteStore::open(file, l)->getInt("trenutniSkor"), 9) << "the fresh file saves";
        }
    }
}

// Today's files carry no id: the game's own tables make them ours.
TEST_F(StoreFaultTable, TodaysFilesAreKeptAndStamped) {
    // Neither form sets an application id, which SQLite then reports as 0. The empty string adds
    // nothing to the kv table.
    for (const char* extra : {"", "CREATE TABLE leaderboard(id INTEGER PRIMARY KEY, board TEXT, score INTEGER, at INTEGER);"}) {
        SCOPED_TRACE(*extra ? "with the leaderboard" : "kv alone");
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string file = (dir / "settings.db").string();
        sql(file, std::string("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                               "INSERT INTO kv VALUES('pomoci', 4321), ('score', 17), ('jezik', 'srpski');") + extra);
        log.takeRecent();
        auto s = openAndPlay(file, {});
        // Looks for any mention of settings, which the file's own name would match as well.
        EXPECT_EQ(said(log, "settings"), 0) << "nothing to say";
        s.reset();
        expectPlayersValues(file);
        EXPECT_FALSE(fs::exists(file + ".foreign-1"));
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        // SQLite hands the id back as a signed 32-bit number, so the cast lets an id with its top
        // bit set compare equal.
        EXPECT_EQ(static_cast<std::uint32_t>(sqlite3_column_int64(st, 0)), platform::kStoreApplicationId);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
}

// A disk that is full at launch: a clean quit removed the index a WAL file
// needs, and it cannot be made again.
TEST_F(StoreFaultTable, AFullDiskAtLaunchKeepsTheFileAndSavesOnceThereIsRoom) {
    if (geteuid() != 0) GTEST_SKIP() << "a full disk needs a small tmpfs of its own, which only root may mount";
    const fs::path mnt = dir / "tiny";
    fs::create_directories(mnt);
    if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << ")";
    // Unmounts on every way out, including an assertion that returns early. It is declared before
    // the store, so the store is destroyed first, and MNT_DETACH lets the unmount go through even
    // if something in it is still open.
    struct Unmount {
        fs::path at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{mnt};
    const std::string file = (mnt / "settings.db").string();
    seed(file);
    // The case depends on this: with the index still there, opening would not have to create it on
    // the full disk.
    ASSERT_FALSE(fs::exists(file + "-shm"));
    const fs::path filler = mnt / "filler";
    {
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        // Writes until no more fits. 256k holds at most 64 blocks of 4096 bytes, and the seeded
        // file already takes some of them. The descriptor is closed afterwards, since a deleted
        // file that is still open would keep its space and lifting the fault would free nothing.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
    log.takeRecent();
    auto s = openAndPlay(file, [&] { fs::remove(filler); });
    EXPECT_EQ(said(log, "the file cannot be used now"), 1);
    EXPECT_EQ(s->getInt("pomoci"), 4321) << "the file alone still reads";
    s.reset();
    EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
    expectPlayersValues(file);
}

// A lock taken while the game plays: frames go on, and the changes land once it goes.
TEST_F(StoreFaultTable, ALockTakenMidSessionHoldsNoFrameAndLosesNothing) {
    const std::string file = (dir / "settings.db").string();
    seed(file);
    // The store is open before the lock is taken, unlike the lock cases in the table, where the
    // lock is already there at launch.
    auto s = SqliteStore::open(file, log);
    OtherProgram other(file, "BEGIN EXCLUSIVE; INSERT INTO kv VALUES('theirs', 1);");
    ASSERT_TRUE(other.holding());
    for (int frame = 0; frame < 5; ++frame) {
        s->setInt("trenutniSkor", 9);
        const auto t0 = std::chrono::steady_clock::now();
        EXPECT_FALSE(s->commit());
        EXPECT_LT(std::chrono::steady_clock::now() - t0, kNoWait);
    }
    // Five commits failed, yet the player is told once.
    EXPECT_EQ(said(log, "another program"), 1);
    other.release();
    // No value is set again before this commit, so the 9 found in the file afterwards must have
    // been kept through the failed ones.
    EXPECT_TRUE(s->commit());
    s.reset();
    expectPlayersValues(file);
}

// With no folder to save in, the dump never claims the values are saved.
TEST(StoreDump, SaysSavedOnlyWhenTheValuesReachAFile) {
    const testing_game::TempDir temp("zorvel-dump");
    ASSERT_FALSE(temp.path.empty());
    const fs::path folder = temp.path;
    struct Case {
        const char* name;
        std::string dataDir;
        bool saved;
    } cases[] = {{"memory store", "", false},
                 {"impossible data folder", (folder / "file" / "below").string(), false},
                 {"data folder", (folder / "data").string(), true}};
    // Makes a plain file where the second case wants a folder, so nothing can be created below it.
    // It has to exist before the loop runs.
    std::ofstream(folder / "file") << "x";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app::SessionConfig config;
        config.dataDir = c.dataDir;
        // The script exits with 0 and shows the score of 3 in all three cases, so only the saved
        // flag tells whether it reached a file.
        const auto r = zorvel::testing::runScript(config, "set int score 3\nframes 1\ndump\n");
        ASSERT_EQ(r.code, 0) << r.error;
        ASSERT_FALSE(r.lines.empty());
        EXPECT_EQ(r.lines.back()["saved"], c.saved);
        EXPECT_EQ(r.lines.back()["store"]["score"], 3);
    }
}

}  // namespace
