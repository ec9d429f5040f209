// Text leaves the game as UTF-8: invalid bytes from a script are refused,
// from the store or the log are replaced, and no dump can be poisoned.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/dump.hpp"
#include "app/runner.hpp"
#include "platform/core/utf8.hpp"
#include "tests/script_run.hpp"
#include "tests/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(Utf8, InvalidBytesBecomeOneReplacementEachValidTextIsUntouched) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"Ćevapi ไทย عربى 😀", "Ćevapi ไทย عربى 😀"},
        {"\xff", r},
        {"a\xc3", "a" + r},                     // cut short at the end
        {"\xe2\x82", r},                        // one maximal subpart, one replacement
        {"\xe2\x82x", r + "x"},
        {"\xc0\xaf", r + r},                    // overlong
        {"\xed\xa0\x80", r + r + r},            // a surrogate
        {"\xf4\x90\x80\x80", r + r + r + r},    // past U+10FFFF
        {"\x80\x80", r + r},                    // continuation bytes alone
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::repairUtf8(c.in), c.out) << c.in;
        EXPECT_EQ(platform::isValidUtf8(c.in), c.in == c.out) << c.in;
        EXPECT_TRUE(platform::isValidUtf8(platform::repairUtf8(c.in)));
    }
}

// Every cut of mixed text is a valid start of it, short of the limit by
// less than one character; invalid bytes are cut anywhere.
TEST(Utf8, APrefixNeverEndsInsideACharacter) {
    const std::string mixed = "a\u00e9\u20ac\U0001F600b\u0e44";
    for (std::size_t max = 0; max <= mixed.size() + 1; ++max) {
        const std::string_view p = platform::utf8Prefix(mixed, max);
        EXPECT_TRUE(platform::isValidUtf8(p)) << max;
        EXPECT_EQ(mixed.substr(0, p.size()), p) << max;
        EXPECT_LE(p.size(), max);
        EXPECT_GT(p.size() + 4, std::min(max, mixed.size())) << max;
    }
    EXPECT_EQ(platform::utf8Prefix("\xff\xff\xff", 2), "\xff\xff");
    EXPECT_EQ(platform::utf8Prefix("ab\xe2\x82", 3), "ab\xe2");
}

int runScript(const std::string& script, const std::string& dataDir, std::vector<json>& lines, std::string& error) {
    app::SessionConfig c;
    c.dataDir = dataDir;
    auto r = zorvel::testing::runScript(c, script);  // parsing throws on invalid UTF-8
    lines = std::move(r.lines);
    error = std::move(r.error);
    return r.code;
}

TEST(Utf8, ScriptLinesThatAreNotUtf8AreRefused) {
    for (const char* line : {"set text k \"\xff\"", "inspect \xc3", "tagged \xe2\x82", "send \xff PodesiPrviPut"}) {
        std::vector<json> lines;
        std::string error;
        EXPECT_EQ(runScript(std::string("frames 1\n") + line + "\ndump\n", "", lines, error), 2) << line;
        EXPECT_NE(error.find("script line 2: the line is not valid UTF-8"), std::string::npos) << error;
    }
}

TEST(Utf8, BadBytesInTheStoreAndTheLogNeverPoisonADump) {
    const testing_game::TempDir temp("zorvel-utf8");
    ASSERT_FALSE(temp.path.empty());
    const fs::path dir = temp.path;
    {
        // Another program left bytes that are not UTF-8 in a key and a value.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "settings.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                               "INSERT INTO kv VALUES('tekst', CAST(x'c3ff' AS TEXT)), (CAST(x'ff6b' AS TEXT), 3),"
                               "('score', 50);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        std::vector<json> lines;
        std::string error;
        ASSERT_EQ(runScript("frames 2\ndump\ninspect Prepreke\ntagged prepreka\n", dir.string(), lines, error), 0) << error;
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0]["store"]["tekst"], "\xEF\xBF\xBD\xEF\xBF\xBD");
        EXPECT_EQ(lines[0]["store"]["score"], 50);
    }

    // Whatever reaches the session directly still leaves as UTF-8.
    app::SessionConfig c;
    c.echoLog = false;
    app::GameSession s(c);
    s.log().info("a name from outside: \xff\xfe");
    s.engine().store().setText("k\xc3", "v\xe2\x82");
    const json d = json::parse(app::dumpState(s));
    EXPECT_EQ(d["store"]["k\xEF\xBF\xBD"], "v\xEF\xBF\xBD");
}

}  // namespace
