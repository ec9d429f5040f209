#pragma once
// A private X server for window tests and benchmarks: Xvfb started with
// -displayfd, so the server itself picks a free display (no guessing from
// lock files, safe when several run at once), stopped by its own pid.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_window {

using namespace std::chrono_literals;

// Starts argv[0] with the caller's environment, DISPLAY replaced by `display`
// (none when empty); standard output into `out` and errors into `err`
// (nowhere when empty). `keepFd`, when not -1, becomes the child's descriptor 3.
// -1 on failure.
inline pid_t spawnProcess(const std::vector<std::string>& args, const std::string& display, const std::string& out = "",
                          int keepFd = -1, const std::string& err = "") {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env;
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, out.empty() ? "/dev/null" : out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err.empty() ? "/dev/null" : err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (keepFd >= 0) posix_spawn_file_actions_adddup2(&fa, keepFd, 3);  // dup2 clears close-on-exec
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

// Exit status of a child, or -1 when it ran past `limit` (then it is killed)
// or ended by a signal.
inline int finishProcess(pid_t pid, std::chrono::milliseconds limit) {
    if (pid <= 0) return -1;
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

// A private X server; the display it chose itself, or empty when it did not start.
class Xvfb {
public:
    explicit Xvfb(const std::string& screen = "1280x1024x24") {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        pid_ = spawnProcess({"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"}, "", "", fds[1]);
        close(fds[1]);
        // It writes the display number and a line break once it listens.
        std::string got;
        const auto end = std::chrono::steady_clock::now() + 10s;
        pollfd p{fds[0], POLLIN, 0};
        while (pid_ > 0 && got.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
            if (poll(&p, 1, 100) <= 0) continue;
            char buf[32];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        close(fds[0]);
        if (got.find('\n') != std::string::npos && got.find_first_not_of("0123456789\n") == std::string::npos && got[0] != '\n')
            display_ = ":" + got.substr(0, got.find('\n'));
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            finishProcess(pid_, 5s);
        }
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace testing_window
