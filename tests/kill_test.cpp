// kill -9 at any moment loses nothing committed: the binary writes through
// its runner, is killed at a random moment, and the store must open, pass
// SQLite's integrity check and hold at least every value a dump reported as
// saved. ZORVEL_KILLS sets how many kills (100 by default; `make soak` more).

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>
#include <random>

#include "tests/child_game.hpp"
#include "tests/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

struct Stored {
    bool opened = false;
    std::string integrity;
    long long n = 0;
    std::string t;
};

Stored readStore(const fs::path& db) {
    Stored s;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return s;
    }
    s.opened = true;
    auto each = [&](const char* sql, auto row) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) row(st);
        sqlite3_finalize(st);
    };
    each("PRAGMA integrity_check", [&](sqlite3_stmt* st) { s.integrity += reinterpret_cast<const char*>(sqlite3_column_text(st, 0)); });
    each("SELECT key, value FROM kv WHERE key IN ('n', 't')", [&](sqlite3_stmt* st) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (key == "n") s.n = sqlite3_column_int64(st, 1);
        if (key == "t") s.t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    });
    sqlite3_close(h);
    return s;
}

int killsWanted() {
    const char* v = std::getenv("ZORVEL_KILLS");
    const int n = v ? std::atoi(v) : 100;
    return n > 0 ? n : 100;
}

TEST(KillNine, EveryValueReportedSavedSurvivesAKillAtARandomMoment) {
    const testing_game::TempDir temp("zorvel-kill");
    ASSERT_FALSE(temp.path.empty());
    const fs::path dir = temp.path;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> batch(1, 60), pause(0, 30);

    long long saved = 0;  // the highest n a dump reported as saved
    const int kills = killsWanted();
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        long long sent = saved;
        {
            testing_game::ChildGame game(dir, "kill");
            ASSERT_GT(game.pid, 0);
            // Several frames of writes in flight at once, so the kill lands anywhere in them.
            const int frames = batch(rng);
            std::string lines;
            for (int i = 0; i < frames; ++i) {
                ++sent;
                lines += "set int n " + std::to_string(sent) + "\nset text t \"" + std::to_string(sent) + "\"\nframes 1\ndump\n";
            }
            game.send(lines);
            const int answers = std::uniform_int_distribution<int>(0, frames)(rng);
            for (int i = 0; i < answers; ++i) {
                const std::string line = game.line();
                if (line.empty()) break;
                const auto d = nlohmann::json::parse(line);
                if (d["saved"] == true) saved = std::max(saved, d["store"]["n"].get<long long>());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(pause(rng)));
            game.signal(SIGKILL);
            game.waitExit(10);
        }
        // A kill before the game made its settings file leaves none; that is
        // only right while nothing was ever reported saved.
        if (!fs::exists(dir / "settings.db")) {
            ASSERT_EQ(saved, 0) << "the settings file vanished after a save";
            continue;
        }
        const Stored s = readStore(dir / "settings.db");
        ASSERT_TRUE(s.opened);
        ASSERT_EQ(s.integrity, "ok");
        ASSERT_GE(s.n, saved) << "a value reported saved was lost";
        ASSERT_LE(s.n, sent);
        ASSERT_EQ(s.t, s.n ? std::to_string(s.n) : "") << "both writes of a frame land together";
        saved = s.n;  // the next run starts from what is there
    }
    EXPECT_GT(saved, 0) << "nothing was ever saved";
}

}  // namespace
