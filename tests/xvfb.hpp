/*
 * Starts child processes with posix_spawn, waits for them with a time limit, and runs an Xvfb for
 * the lifetime of a Server object. The Server constructor picks a display number, spawns Xvfb on
 * it and blocks until its socket appears or the wait runs out, so ready() has to be checked before
 * env() is handed to spawn as extraEnv. The destructor ends the server through waitFor.
 */
#pragma once
// A private X server for window tests, and the child processes they start.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_xvfb {

inline bool haveXvfb() { return std::filesystem::exists("/usr/bin/Xvfb"); }

// Starts argv with the caller's environment (less DISPLAY) plus extraEnv;
// standard output goes to `out` (or nowhere), errors nowhere. -1 on failure.
inline pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                   const std::string& out = "") {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStore(extraEnv);
    // Only the inherited DISPLAY is dropped, so one given in extraEnv is the one the child sees.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) envStore.emplace_back(*e);
    // Pointers are taken only once envStore is complete, since a growing vector moves its strings
    // and would leave them dangling.
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    const std::string sink = out.empty() ? "/dev/null" : out;
    posix_spawn_file_actions_addopen(&fa, 1, sink.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

// Exit code, or -1 if it had to be killed after `limit`.
inline int waitFor(pid_t pid, std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        // With WNOHANG, waitpid returns 0 while the child still runs. A child ended by a signal
        // also gives -1.
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    // Reaps the killed child so that no zombie stays behind.
    waitpid(pid, &status, 0);
    return -1;
}

// An Xvfb on the first free display number from `first`, stopped on destruction.
class Server {
public:
    Server(const std::string& screen, int first) {
        namespace fs = std::filesystem;
        for (int n = first; n < first + 50; ++n) {
            // Either a lock file or a socket marks a number as taken; with first = 90 the numbers
            // 90 to 139 are tried.
            if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock") || fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
                continue;
            display_ = n;
            break;
        }
        if (display_ == 0) return;
        pid_ = spawn({"/usr/bin/Xvfb", ":" + std::to_string(display_), "-screen", "0", screen, "-nolisten", "tcp"}, {});
        const std::string sock = "/tmp/.X11-unix/X" + std::to_string(display_);
        // At most 250 sleeps of 20 ms, so about 5 seconds.
        for (int i = 0; pid_ > 0 && i < 250 && !fs::exists(sock); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ready_ = pid_ > 0 && fs::exists(sock);
    }
    ~Server() {
        // A failed spawn leaves -1 here, and kill(-1) would signal every process the user may
        // signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitFor(pid_, std::chrono::seconds(5));
        }
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool ready() const { return ready_; }
    std::string env() const { return "DISPLAY=:" + std::to_string(display_); }

private:
    int display_ = 0;
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace testing_xvfb
