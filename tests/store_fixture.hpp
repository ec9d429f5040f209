#pragma once
// What the settings-file tests share: a fresh temporary folder with the
// file's path in it, a quiet log, the store opened again on that file, and
// raw SQL to plant contents the store would never write.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/log.hpp"
#include "platform/store/settings_store.hpp"
#include "tests/temp_dir.hpp"

namespace testing_game {

class StoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        log.setEcho(false);
    }

    std::unique_ptr<platform::SqliteStore> reopen() { return platform::SqliteStore::open(path, log); }

    static void sql(const std::string& file, const std::string& statements) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err);
        const std::string msg = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << msg;
    }
    void sql(const std::string& statements) { sql(path, statements); }

    TempDir temp{"zorvel-store"};
    std::filesystem::path dir = temp.path;
    std::string path = (dir / "settings.db").string();
    platform::Log log;
};

}  // namespace testing_game
