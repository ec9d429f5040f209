#pragma once
// A private X server (Xvfb) for window tests, with processes started on it
// and xdotool to send real X input. Skips the test when either is missing.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_window {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class XvfbSession : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/Xvfb") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
        for (int n = 240; n < 290 && display_.empty(); ++n)
            if (!fs::exists("/tmp/.X" + std::to_string(n) + "-lock") && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
                display_ = ":" + std::to_string(n);
        ASSERT_FALSE(display_.empty());
        dir_ = fs::path(::testing::TempDir()) / ("zorvel_xvfb_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        xvfb_ = spawn({"/usr/bin/Xvfb", display_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, "/dev/null");
        ASSERT_GT(xvfb_, 0);
        const std::string sock = "/tmp/.X11-unix/X" + display_.substr(1);
        for (int i = 0; i < 250 && !fs::exists(sock); ++i) std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(fs::exists(sock));
    }
    void TearDown() override {
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            finish(xvfb_, std::chrono::seconds(5));
        }
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // Starts a process on the display, its standard output into `out`.
    pid_t spawn(const std::vector<std::string>& args, const std::string& out) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> env{"DISPLAY=" + display_};
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&fa);
        return pid;
    }
    // Exit status, or -1 when it had to be killed after `limit`.
    static int finish(pid_t pid, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < end) {
            if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            std::this_thread::sleep_for(20ms);
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    // Runs xdotool with these arguments; its standard output, trimmed.
    std::string xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> all{"/usr/bin/xdotool"};
        all.insert(all.end(), args.begin(), args.end());
        const fs::path out = dir_ / "xdotool.txt";
        pid_t p = spawn(all, out.string());
        EXPECT_EQ(finish(p, std::chrono::seconds(20)), 0) << args.front();
        std::ifstream f(out);
        std::string s((std::istreambuf_iterator<char>(f)), {});
        while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
        return s;
    }

    std::string display_;
    pid_t xvfb_ = -1;
    fs::path dir_;
};

}  // namespace testing_window
