// Input that must not take the binary down: each is refused with a short,
// clear message and exit status 2.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner.hpp"
#include "app/script.hpp"
#include "tests/binary_run.hpp"
#include "tests/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_game::runBinary;
using testing_game::TempDir;

// Feeds broken recordings, screens and scripts to the game and checks how it refuses them. The
// first test runs the real binary once per case and reads its exit status and standard error; the
// second drives a ScriptRunner in this process from a string stream. Both look for words that name
// the offending place and put a bound on the message size, so a huge line cannot flood the output.
TEST(BadInput, RefusedWithTheReasonAndExitStatusTwo) {
    TempDir dir("zorvel-bad-input");
    const std::string rec = (dir.path / "scene.rec").string();
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // binary reads it. The scene stands on the fifth line, the one the message must name.
    std::ofstream(rec) << "zorvel-recording 1\nseed 1\nscreen 540 960\nfps 60\nscene 2\nframes 5\n";
    const std::string longRec = (dir.path / "long.rec").string();
    // 1 << 20 is 1,048,576 digits, far past the 8192 bytes a line may have.
    std::ofstream(longRec) << "zorvel-recording 1\nseed " << std::string(1 << 20, '1') << "\nframes 5\n";
    // The /dev/zero cases never reach a line end or an end of file, so the reader has to stop at
    // its own limit.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {"a recording's scene the game does not have", {"--headless", "--replay", rec}, "line 5: scene takes"},
        {"a screen past the limit", {"--headless", "--screen", "12000x12000", "--data-dir", dir.path.string()}, "from 1 to 4096"},
        {"a huge screen", {"--headless", "--screen", "30000x30000", "--data-dir", dir.path.string()}, "from 1 to 4096"},
        {"a script without line ends", {"--headless", "--script", "/dev/zero", "--data-dir", dir.path.string()}, "script line 1"},
        {"a recording without line ends", {"--headless", "--replay", "/dev/zero"}, "line 1: line too long"},
        {"a recording's long line", {"--headless", "--replay", longRec}, "line 2: line too long (over 8192 bytes): \"seed 11111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = runBinary(c.args);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err.substr(0, 2000);
        EXPECT_LT(r.err.size(), 2000u) << "the message quotes a short start, not the line";
    }
}

// A streamed script (standard input) stops reading at the limit too.
TEST(BadInput, AStreamedScriptLineOverTheLimitIsRefusedAndNothingAfterItRuns) {
    std::istringstream in("frames 1\nset text jezik \"" + std::string(3 * app::kMaxScriptLine, 'x') + "\"\nquit\n");
    std::ostringstream out;
    app::SessionConfig c;
    c.echoLog = false;
    app::ScriptRunner runner(c, in, out, false);
    EXPECT_EQ(runner.runHeadless(60), 2);
    EXPECT_NE(runner.error().find("script line 2"), std::string::npos) << runner.error().substr(0, 200);
    EXPECT_NE(runner.error().find("set text jezik"), std::string::npos);
    EXPECT_LT(runner.error().size(), 200u);
}

}  // namespace
