/*
 * Runs the program in a forked child whose standard output goes down a pipe and whose standard
 * error goes to a temporary file named after the process and a random number. The parent drains
 * the pipe to its end before it waits for the child, then reads the file back and removes it.
 */
#pragma once
// The zorvel binary run to its end with arguments: its exit status, standard
// output and standard error.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testing_game {

struct BinaryRun {
    // Stays -1 when the pipe could not be made, so no run took place; 127 also comes back when the
    // exec itself fails.
    int code = -1;  // the exit status, 128 + the signal for a killed run
    std::string out, err;
};

inline BinaryRun runBinary(const std::vector<std::string>& args) {
    BinaryRun r;
    const auto errFile = std::filesystem::temp_directory_path() /
                         ("zorvel-run-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()) + ".err");
    int fromChild[2];
    if (::pipe(fromChild) != 0) return r;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fromChild[1], 1);
        ::close(fromChild[0]);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) ::dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(ZORVEL_BINARY)};
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(ZORVEL_BINARY, argv.data());
        ::_exit(127);
    }
    ::close(fromChild[1]);
    // Reading must come before waitpid: a child that fills the pipe blocks until someone reads,
    // and would never exit.
    char buf[4096];
    for (ssize_t n; (n = ::read(fromChild[0], buf, sizeof buf)) > 0;) r.out.append(buf, static_cast<std::size_t>(n));
    ::close(fromChild[0]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    // A run ended by SIGKILL (9) gives 137.
    r.code = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    std::ifstream f(errFile);
    r.err.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    std::error_code ec;
    std::filesystem::remove(errFile, ec);
    return r;
}

}  // namespace testing_game
