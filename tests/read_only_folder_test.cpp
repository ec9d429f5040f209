// A data folder the game cannot write to (a read-only copy, another user's):
// the game plays on its settings and says once, in plain words, that nothing
// will be saved and why; the demo says it beside its summary.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/binary_run.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kCannotTest = 77;

// Runs the binary as a user who cannot write to `dir`: root writes through
// every mode, so as root the run drops to "nobody".
testing_game::BinaryRun runLockedOut(const fs::path& dir, const std::vector<std::string>& args, const std::string& input) {
    testing_game::BinaryRun r;
    const fs::path errFile = dir.parent_path() / "run.err";
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return r;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) ::dup2(err, 2);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(kCannotTest);
        if (::access(dir.c_str(), W_OK) == 0) ::_exit(kCannotTest);
        std::vector<char*> argv{const_cast<char*>(ZORVEL_BINARY)};
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(ZORVEL_BINARY, argv.data());
        ::_exit(kCannotTest);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    if (!input.empty() && ::write(toChild[1], input.data(), input.size()) < 0) r.code = -2;
    ::close(toChild[1]);
    char buf[4096];
    for (ssize_t n; (n = ::read(fromChild[0], buf, sizeof buf)) > 0;) r.out.append(buf, static_cast<std::size_t>(n));
    ::close(fromChild[0]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    r.code = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    std::ifstream f(errFile);
    r.err.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return r;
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
    std::string tmpl = (fs::temp_directory_path() / "zorvel-ro-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(tmpl.data()));
    const fs::path root = tmpl, dir = root / "data";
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
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(root);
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
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(root);
}

}  // namespace
