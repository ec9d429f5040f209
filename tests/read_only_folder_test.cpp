// A data folder the game cannot write to (a read-only copy, another user's):
// the game plays on its settings and says once, in plain words, that nothing
// will be saved and why; the demo says it beside its summary.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/binary_run.hpp"
#include "tests/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kCannotTest = 77;

// Runs the binary as a user who cannot write to `dir`: root writes through
// every mode, so as root the run drops to "nobody".
testing_game::BinaryRun runLockedOut(const fs::path& dir, const std::vector<std::string>& args, const std::string& input) {
    testing_game::ChildCommand command;
    command.args = args;
    command.errFile = dir.parent_path() / "run.err";
    command.inChild = [&dir] {
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return kCannotTest;
        return ::access(dir.c_str(), W_OK) == 0 ? kCannotTest : 0;
    };
    command.execFailed = kCannotTest;
    testing_game::ChildProcess child(std::move(command));
    return testing_game::runToEnd(child, input);
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string bytesOf(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(ReadOnlyFolder, TheDemoAndAScriptSayOnceThatNothingWillBeSaved) {
    const testing_game::TempDir temp("zorvel-ro");
    ASSERT_FALSE(temp.path.empty());
    const fs::path root = temp.path, dir = root / "data";
    // The child may be another user: it must reach the folder (its error file is opened before it changes user).
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    const auto first = testing_game::runBinary({"--headless", "--data-dir", dir.string()});
    ASSERT_EQ(first.code, 0) << first.err;
    const std::string saved = bytesOf(dir / "settings.db");
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    const std::string said = "cannot be written";

    const auto demo = runLockedOut(dir, {"--headless", "--data-dir", dir.string()}, "");
    if (demo.code == kCannotTest) {
        GTEST_SKIP() << "no user here is kept out of a read-only folder";
    }
    EXPECT_EQ(demo.code, 0) << demo.err;
    EXPECT_NE(demo.out.find("score"), std::string::npos) << "the demo still flies and says how it went";
    EXPECT_EQ(count(demo.err, said), 1u) << demo.err;
    EXPECT_NE(demo.err.find("nothing will be saved"), std::string::npos) << demo.err;

    const auto script = runLockedOut(dir, {"--headless", "--data-dir", dir.string(), "--script", "-"},
                                     "set int probe 3\nframes 5\nquit\n");
    EXPECT_EQ(script.code, 0) << script.err;
    EXPECT_EQ(count(script.err, said), 1u) << script.err;
    EXPECT_EQ(count(script.err, "ERROR"), 1u) << "that line alone, no crash folder or settings file line: " << script.err;

    EXPECT_EQ(bytesOf(dir / "settings.db"), saved) << "nothing was written";
}

}  // namespace
