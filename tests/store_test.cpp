/*
 * Checks the settings store from its tracking of changed keys down to the SQLite file, along with
 * the directory lookups and the log file beside it. The tests without a file use a memory store or
 * a backend told to fail. The StoreFile tests work on a real file in a temporary folder: they
 * plant or commit contents, let go of the store, open it again and compare what comes back.
 * Trouble is observed through the fixture's log, which gathers lines across openings until
 * takeRecent() empties it. Two tests drive an engine to tie commits to frames.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "platform/engine/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/paths.hpp"
#include "platform/store/settings_store.hpp"
#include "tests/store_fixture.hpp"

namespace fs = std::filesystem;
using platform::Log;
using platform::MemoryStore;
using platform::SqliteStore;

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file, so a caller
// that needs contents must check for that.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes on return, so the bytes have left its buffer before a test opens the store on
// them.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// rfind with position 0 can match only at the start of a line, so a line that merely mentions the
// prefix further in is not counted.
std::vector<std::string> errorsIn(const Log& log) {
    std::vector<std::string> out;
    for (const auto& l : log.recent())
        if (l.rfind("ERROR: ", 0) == 0) out.push_back(l);
    return out;
}

using StoreFile = testing_game::StoreFileTest;

// A backend whose writes can be made to fail, recording what it was asked to write.
struct FlakyStore : platform::SettingsStore {
    bool fail = false;
    std::vector<std::set<std::string>> asked;
    bool persist(const std::set<std::string>& keys, const std::map<std::string, platform::StoreValue, std::less<>>&) override {
        // Recorded before the outcome is decided, so a failed attempt shows up in the list as
        // well.
        asked.push_back(keys);
        return !fail;
    }
};

}  // namespace

TEST(SettingsStore, MissingKeysAndKindsReadAsEmpty) {
    MemoryStore s;
    EXPECT_EQ(s.getInt("nothing"), 0);
    EXPECT_EQ(s.getText("nothing"), "");
    EXPECT_FALSE(s.has("nothing"));

    s.setInt("best", 7);
    s.setText("name", "Ana");
    // A value of the other kind is not converted: the number 7 reads as empty text, not as "7",
    // while has() still reports the key.
    EXPECT_EQ(s.getText("best"), "");
    EXPECT_EQ(s.getInt("name"), 0);
    EXPECT_TRUE(s.has("best"));

    s.setText("best", "now text");  // a key can change kind
    EXPECT_EQ(s.getInt("best"), 0);
    EXPECT_EQ(s.getText("best"), "now text");

    s.remove("name");
    EXPECT_FALSE(s.has("name"));
    EXPECT_EQ(s.getText("name"), "");
}

TEST(SettingsStore, CommitWritesOnlyChangedKeysAndRetriesAfterFailure) {
    FlakyStore s;
    // With no changed keys, commit() succeeds without calling persist() at all.
    EXPECT_TRUE(s.commit());
    EXPECT_TRUE(s.asked.empty()) << "nothing changed, nothing to write";

    s.setInt("a", 1);
    s.setInt("b", 2);
    ASSERT_TRUE(s.commit());
    ASSERT_EQ(s.asked.size(), 1u);
    EXPECT_EQ(s.asked[0], (std::set<std::string>{"a", "b"}));
    EXPECT_FALSE(s.dirty());

    s.fail = true;
    s.setInt("a", 3);
    EXPECT_FALSE(s.commit());
    EXPECT_TRUE(s.dirty());

    s.fail = false;
    // A removal counts as a change, so "b" joins "a", still pending from the failed commit, and
    // the next persist() is asked for both.
    s.remove("b");
    ASSERT_TRUE(s.commit());
    EXPECT_EQ(s.asked.back(), (std::set<std::string>{"a", "b"})) << "the failed key must still be written";
    EXPECT_FALSE(s.dirty());
}

TEST(SettingsStore, EngineCommitsOnlyFramesThatWrote) {
    MemoryStore store;
    Log log;
    log.setEcho(false);
    platform::Engine e({&store, &log});
    e.frame(0.02);
    e.frame(0.02);
    // Two frames without a write leave the counter at 0. Each later write raises it by one in the
    // next frame, and idle frames in between add nothing.
    EXPECT_EQ(store.commits, 0);
    store.setInt("coins", 3);
    e.frame(0.02);
    EXPECT_EQ(store.commits, 1);
    e.frame(0.02);
    e.frame(0.02);
    EXPECT_EQ(store.commits, 1);
    store.setText("lang", "sr");
    e.frame(0.02);
    EXPECT_EQ(store.commits, 2);
}

TEST_F(StoreFile, ValuesSurviveReopenWithTheirKinds) {
    // The edges of each kind: both ends of the 32-bit range, zero and empty text, which must stay
    // distinct from a missing key, and a text with a zero byte inside. That last one needs its
    // length of 3 given, or the string would end at "a".
    const std::vector<std::pair<std::string, platform::StoreValue>> values = {
        {"zero", std::int32_t{0}},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
        {"digits", std::string("42")},  // text that looks like a number stays text
        {"empty", std::string()},
        {"unicode", std::string("Ćevapi – ไทย – عربى")},
        {"nul", std::string("a\0b", 3)},
    };
    {
        auto s = reopen();
        for (const auto& [k, v] : values) {
            if (const auto* i = std::get_if<std::int32_t>(&v))
                s->setInt(k, *i);
            else
                s->setText(k, std::get<std::string>(v));
        }
        s->setInt("gone", 5);
        ASSERT_TRUE(s->commit());
        // "gone" is already in the file, so its removal has to delete a stored row. "uncommitted"
        // is set and removed between two commits and must leave no trace.
        s->remove("gone");
        s->setInt("uncommitted", 9);
        s->remove("uncommitted");
        ASSERT_TRUE(s->commit());
    }
    auto s = reopen();
    EXPECT_TRUE(errorsIn(log).empty());
    for (const auto& [k, v] : values) {
        ASSERT_TRUE(s->has(k)) << k;
        // The variant comparison covers the kind as well as the value, so "42" coming back as a
        // number would fail.
        EXPECT_EQ(s->entries().at(k), v) << k;
    }
    EXPECT_FALSE(s->has("gone"));
    EXPECT_FALSE(s->has("uncommitted"));
    EXPECT_EQ(s->entries().size(), values.size());
}

TEST_F(StoreFile, UnusableFileIsMovedAsideIntactAndAFreshStoreWorks) {
    struct Case {
        const char* name;
        std::function<void()> plant;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [this] { writeBytes(path, std::string("\x01\x02not a database at all\xff", 25) + std::string(5000, 'x')); }},
        {"wrong table shape", [this] { sql("CREATE TABLE kv(a INTEGER, b TEXT, c); INSERT INTO kv VALUES(1,'x',2);"); }},
        {"damaged pages", [this] {
             // 400 rows of 200 characters each come to at least 80000 bytes, enough to spread the
             // table over many pages.
             sql("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                 "INSERT INTO kv SELECT 'key' || i, printf('%.200c', 'v') FROM n;");
             std::string bytes = readBytes(path);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Every third byte from offset 4104 up to 12288 is overwritten. The start of the
             // file, with SQLite's header, stays intact, so the file still looks like a database
             // and the damage lies further in.
             for (std::size_t i = 4096 + 8; i < 3 * 4096; i += 3) bytes[i] = '\xaa';
             writeBytes(path, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty folder and an emptied log; otherwise the second case
        // would find .corrupt-1 taken and the first case's error still counted.
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.takeRecent();
        c.plant();
        // Taken before the store opens, because opening moves the file away.
        const std::string bytes = readBytes(path);
        ASSERT_FALSE(bytes.empty());

        auto s = reopen();
        auto errors = errorsIn(log);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        EXPECT_EQ(readBytes(path + ".corrupt-1"), bytes) << "the bad file is kept as it was";
        EXPECT_TRUE(s->entries().empty());

        s->setText("lang", "de");
        ASSERT_TRUE(s->commit());
        // The old store is closed first. Assigning reopen() directly would open the second store
        // while the first still held the file.
        s.reset();
        s = reopen();
        // The log has not been emptied since the first opening, so a count still at 1 means the
        // second opening added no error.
        EXPECT_EQ(errorsIn(log).size(), 1u) << "the fresh file opens cleanly";
        EXPECT_EQ(s->getText("lang"), "de");
    }
}

TEST_F(StoreFile, EachBadFileGetsTheNextFreeName) {
    // With .corrupt-1 occupied, the bad file must go to .corrupt-2 and leave the older copy
    // untouched.
    writeBytes(path + ".corrupt-1", "older");
    writeBytes(path, std::string(4096, '\x7f'));
    auto s = reopen();
    s.reset();
    EXPECT_EQ(readBytes(path + ".corrupt-1"), "older");
    EXPECT_EQ(readBytes(path + ".corrupt-2"), std::string(4096, '\x7f'));
}

TEST_F(StoreFile, UncreatableFileFallsBackToMemory) {
    // The parent folders do not exist, so SQLite cannot create the file. Values then live in
    // memory, and commit() keeps returning false because nothing reaches the disk.
    path = (dir / "missing" / "deeper" / "settings.db").string();
    auto s = reopen();
    ASSERT_EQ(errorsIn(log).size(), 1u);
    s->setInt("coins", 4);
    EXPECT_EQ(s->getInt("coins"), 4);
    EXPECT_FALSE(s->commit());
    EXPECT_FALSE(s->commit());
    s->setInt("coins", 5);
    EXPECT_FALSE(s->commit());
    EXPECT_EQ(errorsIn(log).size(), 1u) << "said once, at opening, not again at each save";
    EXPECT_EQ(s->getInt("coins"), 5);
}

// A process killed at any moment keeps every commit it finished, and leaves a
// file that opens cleanly.
TEST_F(StoreFile, KilledWriterLosesNothingCommitted) {
    // Shared memory, because after fork() ordinary variables are separate copies. The parent can
    // still read the child's last reported commit here after the child is killed.
    auto* last = static_cast<std::atomic<int>*>(
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(last, MAP_FAILED);
    new (last) std::atomic<int>(0);

    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(500, 40000);
    // The seed appears in failure messages, so the same series of delays can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seed));

    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Log childLog;
            childLog.setEcho(false);
            auto s = SqliteStore::open(path, childLog);
            // Each round carries on from the number found in the file, so the numbers keep
            // growing. The loop has no exit: the child ends only by the kill and never returns
            // into the test code it was copied with.
            for (int i = s->getInt("n") + 1;; ++i) {
                s->setInt("n", i);
                s->setText("t", std::to_string(i));
                // Published only after commit() reports success, so the shared number never runs
                // ahead of what the store claimed to have saved.
                if (s->commit()) last->store(i);
            }
        }
        // The kill lands at a random moment after the writer's first commit of
        // this round: on a busy machine the child may take a while to get going.
        const int before = last->load();
        // Waits up to 10000 sleeps of a millisecond, about ten seconds or a little more, for the
        // first commit of this round.
        for (int wait = 0; wait < 10000 && last->load() == before; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child that exited by itself would fail here, as the round would not have tested a
        // kill.
        ASSERT_TRUE(WIFSIGNALED(status));

        const int committed = last->load();
        log.takeRecent();
        auto s = reopen();
        ASSERT_TRUE(errorsIn(log).empty()) << errorsIn(log).front();
        const int n = s->getInt("n");
        // The commit in flight at the kill may have landed without being reported.
        EXPECT_GE(n, committed);
        // If 41 was the last reported, the file may hold 41, or 42 when the kill fell between the
        // write and the report. The child reports 42 before it starts on 43.
        EXPECT_LE(n, committed + 1);
        EXPECT_EQ(s->getText("t"), n ? std::to_string(n) : "") << "both keys of a commit land together";
    }
    EXPECT_GT(last->load(), 0) << "the writer never committed";
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    munmap(last, sizeof(std::atomic<int>));
}

TEST(DataDirectory, EachHomeFollowsItsXdgVariableThenHome) {
    struct Case {
        const char* variable;
        std::string (*lookup)(std::string_view);
        const char* belowHome;
    };
    const Case cases[] = {{"XDG_DATA_HOME", platform::defaultDataDirectory, "/home/ana/.local/share/zorvel"},
                          {"XDG_CONFIG_HOME", platform::defaultConfigDirectory, "/home/ana/.config/zorvel"},
                          {"XDG_CACHE_HOME", platform::defaultCacheDirectory, "/home/ana/.cache/zorvel"}};
    const char* oldHome = getenv("HOME");
    // Copied, because the pointer from getenv() may no longer hold the old value once setenv()
    // changes the variable.
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/ana", 1);
    for (const Case& c : cases) {
        const char* old = getenv(c.variable);
        const std::string saved = old ? old : "";
        setenv(c.variable, "/xdg/home", 1);
        EXPECT_EQ(c.lookup("zorvel"), "/xdg/home/zorvel") << c.variable;
        // An empty variable and a relative path are treated like an unset one: each falls back to
        // the folder below HOME.
        setenv(c.variable, "", 1);
        EXPECT_EQ(c.lookup("zorvel"), c.belowHome) << c.variable << " empty";
        setenv(c.variable, "relative/dir", 1);
        EXPECT_EQ(c.lookup("zorvel"), c.belowHome) << c.variable << " relative";
        unsetenv(c.variable);
        EXPECT_EQ(c.lookup("zorvel"), c.belowHome) << c.variable << " unset";
        if (old) setenv(c.variable, saved.c_str(), 1);
    }
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(StoreFile, EnsureDirectoryMakesParentsAndLogKeepsLines) {
    const std::string nested = (dir / "a" / "b" / "c").string();
    EXPECT_TRUE(platform::ensureDirectory(nested));
    // A folder that already exists counts as success, while a plain file standing at the path,
    // tried below, does not.
    EXPECT_TRUE(platform::ensureDirectory(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    writeBytes(dir / "file", "x");
    EXPECT_FALSE(platform::ensureDirectory((dir / "file").string()));

    const std::string logPath = nested + "/zorvel.log";
    {
        Log l;
        l.setEcho(false);
        ASSERT_TRUE(l.openFile(logPath));
        l.info("started");
        l.error("send to none");
        // Flushed line by line: readable before the log is closed.
        EXPECT_EQ(readBytes(logPath), "started\nERROR: send to none\n");
        // takeRecent() hands over the lines and empties the list, so the second call returns
        // nothing. The file keeps its lines.
        EXPECT_EQ(l.takeRecent(), (std::vector<std::string>{"started", "ERROR: send to none"}));
        EXPECT_TRUE(l.takeRecent().empty());
    }
    Log again;
    again.setEcho(false);
    ASSERT_TRUE(again.openFile(logPath));
    again.info("next run");
    EXPECT_EQ(readBytes(logPath), "started\nERROR: send to none\nnext run\n") << "the file is appended to";
}

namespace {

// Writes the frame count into the store from its update.
class WritesInUpdate : public platform::Script<WritesInUpdate> {
public:
    static constexpr const char* kClass = "WritesInUpdate";
    int frames = 0;
    // Incremented before it is stored, so the first update writes 1 and the value matches the
    // frame number in the test below.
    void update() override { store().setInt("frame", ++frames); }
};

}  // namespace

// The kill -9 promise rests on this: what a frame's update writes is on disk
// when that frame returns, not one frame later and not only at quit.
TEST_F(StoreFile, AWriteDuringUpdateIsOnDiskWhenThatFrameEnds) {
    auto s = reopen();
    Log engineLog;
    engineLog.setEcho(false);
    // The engine gets a bare pointer to the store. Since s is declared first it is destroyed last
    // and outlives the engine.
    platform::Engine e({s.get(), &engineLog});
    e.create("writer").add<WritesInUpdate>();
    sqlite3* reader = nullptr;
    // A second connection sees only committed data, so it cannot be misled by values the store
    // still holds in memory. Opened read-only, it does not create the file, which must exist by
    // now.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto onDisk = [&] {
        // Prepared and finalized on each call, so no read transaction stays open between frames to
        // block the writer or show an old state. The result stays -1 when there is no row, which
        // no frame number equals.
        sqlite3_stmt* st = nullptr;
        int v = -1;
        sqlite3_prepare_v2(reader, "SELECT value FROM kv WHERE key = 'frame'", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return v;
    };
    for (int frame = 1; frame <= 3; ++frame) {
        e.frame(0.02);
        EXPECT_FALSE(s->dirty()) << frame;
        EXPECT_EQ(onDisk(), frame) << "written in frame " << frame;
    }
    sqlite3_close(reader);
}
