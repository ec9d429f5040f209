#pragma once
// The zorvel binary as a child process on its own data folder, driven through
// a pipe on standard input (`--script -`), for tests of how it ends.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace testing_game {

struct ChildGame {
    pid_t pid = -1;
    std::FILE* in = nullptr;
    std::FILE* out = nullptr;
    std::filesystem::path errFile;
    int status = -1;

    ChildGame(const std::filesystem::path& dataDir, const std::string& errName) {
        errFile = dataDir.parent_path() / (dataDir.filename().string() + "-" + errName + ".err");
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) dup2(err, 2);
            close(toChild[1]);
            close(fromChild[0]);
            execl(ZORVEL_BINARY, ZORVEL_BINARY, "--headless", "--script", "-", "--data-dir", dataDir.c_str(), nullptr);
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in = fdopen(toChild[1], "w");
        out = fdopen(fromChild[0], "r");
    }
    ~ChildGame() {
        if (pid > 0 && status < 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (in) std::fclose(in);
        if (out) std::fclose(out);
        std::error_code ec;
        std::filesystem::remove(errFile, ec);
    }
    void send(const std::string& lines) {
        std::fputs(lines.c_str(), in);
        std::fflush(in);
    }
    // One answer line, or "" at the end of output.
    std::string line() {
        char buf[1 << 16];
        return std::fgets(buf, sizeof buf, out) ? std::string(buf) : std::string();
    }
    // The exit status, or -1 if it has not ended within `seconds` (then it is killed).
    int waitExit(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            int st = 0;
            if (waitpid(pid, &st, WNOHANG) == pid) {
                status = st;
                return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    std::string stderrText() const {
        std::ifstream f(errFile);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
};

}  // namespace testing_game
