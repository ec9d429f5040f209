// The store under faults: values another program garbled, a file someone
// else is writing, a file or folder the game may not write.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/core/log.hpp"
#include "platform/store/settings_store.hpp"
#include "tests/store_fixture.hpp"

namespace fs = std::filesystem;
using platform::Log;
using platform::SqliteStore;

namespace {

// Matches are counted over everything the log still holds: recent() does not empty it, so a test
// that wants a count for one stretch calls takeRecent() first.
std::vector<std::string> linesWith(const Log& log, const std::string& part) {
    std::vector<std::string> out;
    for (const auto& l : log.recent())
        if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
}

class StoreFaults : public testing_game::StoreFileTest {
protected:
    // Gives the first column of the first row as text, so an integer comes back as its digits, and
    // "(none)" when the query fails or finds no row. The column must not be NULL, because its
    // pointer goes straight into a std::string.
    std::string one(const std::string& file, const std::string& query) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        std::string out = "(none)";
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    // Runs `check` as an unprivileged user (root writes anything), as the exit status.
    int asUser(const std::function<int()>& check) {
        // The child works on a copy of this process, so an EXPECT failing in it would not reach
        // the parent's results. The check therefore reports through its exit status alone.
        pid_t pid = fork();
        if (pid == 0) {
            // The group goes first: once the user id is dropped, the process may no longer change
            // its group. Status 100 marks a failed drop, apart from the small numbers the check
            // returns.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
            _exit(check());
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // 200 stands for a child that did not exit by itself, such as one killed by a signal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
    }
};

TEST_F(StoreFaults, EachGarbledValueCostsOnlyItsOwnKey) {
    // The value column has no declared type, so SQLite keeps each value in the kind it was
    // inserted as. 4294967296 is 2^32, one past what 32 bits can hold.
    sql(path,
        "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
        "INSERT INTO kv VALUES('pomoci', 250), ('score', 50), ('prviput', 'sdasda'), ('zadnjaKupljenaRibaR3', 1),"
        "('big', 4294967296), ('real', 1.5), ('blob', x'00ff'), ('nothing', NULL), ('bytes', CAST(x'41ff42' AS TEXT));");

    auto s = reopen();
    EXPECT_EQ(s->getInt("pomoci"), 250);
    EXPECT_EQ(s->getInt("score"), 50);
    EXPECT_EQ(s->getText("prviput"), "sdasda");
    EXPECT_EQ(s->getInt("zadnjaKupljenaRibaR3"), 1);
    for (const char* gone : {"big", "real", "blob", "nothing"}) {
        EXPECT_FALSE(s->has(gone)) << gone;
        EXPECT_EQ(linesWith(log, std::string("key '") + gone + "'").size(), 1u) << gone << ": said once, by name";
    }
    // The single byte ff becomes the three bytes of U+FFFD, so 41 ff 42 grows from three bytes to
    // five. The literal is split before B, which would otherwise be read as one more hex digit.
    EXPECT_EQ(s->getText("bytes"), "A\xEF\xBF\xBD" "B") << "a text is repaired, not dropped";
    EXPECT_TRUE(linesWith(log, "ERROR").empty());
    ASSERT_TRUE(s->commit());
    s.reset();

    const std::string copy = path + ".recovered-1";
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(one(copy, "SELECT value FROM kv WHERE key = 'big'"), "4294967296") << "the file as it was is kept";
    EXPECT_EQ(one(path, "SELECT count(*) FROM kv WHERE key IN ('big', 'real', 'blob', 'nothing')"), "0");

    // Emptied so that the check below sees only what the second opening logs.
    log.takeRecent();
    s = reopen();
    EXPECT_TRUE(log.recent().empty()) << "repaired once: the next launch is quiet";
    EXPECT_EQ(s->getInt("score"), 50);
    EXPECT_FALSE(fs::exists(path + ".recovered-2"));
}

TEST_F(StoreFaults, AnotherWritersLockKeepsChangesPendingWithOneNotice) {
    auto s = reopen();
    s->setInt("score", 1);
    ASSERT_TRUE(s->commit());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, and the open transaction holds it until the
    // COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO kv VALUES('theirs', 1);", nullptr, nullptr, nullptr), SQLITE_OK);
    log.takeRecent();
    for (int frame = 0; frame < 20; ++frame) {
        s->setInt("score", 50 + frame);
        EXPECT_FALSE(s->commit());
    }
    EXPECT_TRUE(s->dirty());
    EXPECT_EQ(linesWith(log, "another program").size(), 1u) << "one notice, not one a frame";
    EXPECT_TRUE(linesWith(log, "ERROR").empty());

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // No value is set again here: the key left pending by the refused commits is what gets
    // written, with its latest value, 50 + 19 = 69.
    EXPECT_TRUE(s->commit());
    EXPECT_EQ(linesWith(log, "saved again").size(), 1u);
    s.reset();
    s = reopen();
    EXPECT_EQ(s->getInt("score"), 69) << "nothing lost";
    EXPECT_EQ(s->getInt("theirs"), 1);
}

TEST_F(StoreFaults, ReadOnlyFileIsLoadedAndSaysChangesWillNotBeSaved) {
    {
        auto s = reopen();
        s->setInt("score", 50);
        s->setText("jezik", "srpski");
        ASSERT_TRUE(s->commit());
    }
    chmod(path.c_str(), 0444);
    // The folder is closed to writing too, as SQLite creates its journal files beside the
    // database. Read and enter rights for others let the unprivileged user reach the file, since
    // mkdtemp makes a folder for its owner only.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    const int code = asUser([&] {
        Log l;
        l.setEcho(false);
        auto s = SqliteStore::open(path, l);
        if (s->getInt("score") != 50 || s->getText("jezik") != "srpski") {
            for (auto& line : l.recent()) fprintf(stderr, "%s\n", line.c_str());
            return 1;
        }
        if (!s->readOnly()) return 2;
        if (linesWith(l, "may be read but not written").size() != 1) return 3;
        s->setInt("score", 7);
        if (s->commit() || s->commit()) return 4;
        if (linesWith(l, "ERROR").size() != 1) return 5;  // said once
        if (s->getInt("score") != 7) return 6;  // play goes on in memory
        return 0;
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
