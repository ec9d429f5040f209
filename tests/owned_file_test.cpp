// Files the game owns are never written through a link planted in the data
// or cache folder: the link is replaced by the game's own file.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "foundation/configuration.hpp"
#include "platform/core/log.hpp"
#include "platform/render/display.hpp"
#include "platform/services/configuration.hpp"
#include "tests/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Plants a symbolic link where each writer is about to save, runs the writer, then checks that the
// file behind the link kept its text and that the saved name holds a regular, non-empty file. The
// test walks a table of writers, each a callable that takes the path, and tries both link places
// for each. readAll follows links, so the kind of file is checked separately with symlink_status.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OwnedFiles, APlantedLinkIsReplacedAndItsTargetLeftAlone) {
    const testing_game::TempDir temp("zorvel-links");
    ASSERT_FALSE(temp.path.empty());
    const fs::path dir = temp.path;
    platform::Log log;
    log.setEcho(false);
    struct Case {
        const char* name;
        std::string file;
        std::function<void(const std::string&)> write;
    };
    const std::vector<Case> cases = {
        {"configuration", (dir / zorvel::config::fileName).string(),
         [&](const std::string& f) { platform::Configuration::load(f, zorvel::config::all, log); }},
        {"share picture", (dir / "zorvel.png").string(),
         [](const std::string& f) { EXPECT_TRUE(platform::writeOwnedPng(f, platform::RgbImage{1, 1, {1, 2, 3}})); }},
    };
    for (const auto& c : cases) {
        // The suffix is appended to the file's path: "" plants the link at the name itself, ".new"
        // beside it.
        for (const char* planted : {"", ".new"}) {
            SCOPED_TRACE(std::string(c.name) + (*planted ? ": a link at the old temporary name" : ": a link at the name"));
            const fs::path target = dir / "elsewhere";
            std::ofstream(target) << "someone's file";
            // Clears what the previous pass left, since create_symlink throws if the name is
            // taken. Removing a link leaves its target in place.
            fs::remove(c.file);
            fs::remove(c.file + ".new");
            fs::create_symlink(target, c.file + planted);
            c.write(c.file);
            EXPECT_EQ(readAll(target), "someone's file");
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.file))) << "the game's own file, not a link";
            EXPECT_FALSE(readAll(c.file).empty());
            fs::remove(c.file + ".new");
            fs::remove(target);
        }
    }
}

}  // namespace
