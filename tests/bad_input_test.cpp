// Input that must not take the binary down: each is refused with a short,
// clear message and exit status 2.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "tests/binary_run.hpp"

namespace {

namespace fs = std::filesystem;
using testing_game::runBinary;

struct Folder {
    fs::path path;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "zorvel-bad-input-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(BadInput, RefusedWithTheReasonAndExitStatusTwo) {
    Folder dir;
    const std::string rec = (dir.path / "scene.rec").string();
    std::ofstream(rec) << "zorvel-recording 1\nseed 1\nscreen 540 960\nfps 60\nscene 2\nframes 5\n";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {"a recording's scene the game does not have", {"--headless", "--replay", rec}, "line 5: scene takes"},
        {"a screen past the limit", {"--headless", "--screen", "12000x12000", "--data-dir", dir.path.string()}, "from 1 to 4096"},
        {"a huge screen", {"--headless", "--screen", "30000x30000", "--data-dir", dir.path.string()}, "from 1 to 4096"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = runBinary(c.args);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

}  // namespace
