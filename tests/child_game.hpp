#pragma once
// A program of the project as a child process: its standard input and output
// through pipes, its standard error into a file, for tests of how it runs and
// ends. `ChildGame` is the zorvel binary on its own data folder, driven
// through its standard input (`--script -`); `runBinary` runs it to its end.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_game {

struct ChildCommand {
    std::string program = ZORVEL_BINARY;
    std::vector<std::string> args;
    std::filesystem::path errFile;  // empty: standard error stays the test's own
    // Runs in the child after the pipes are in place, before exec: a status
    // other than 0 ends the child with it.
    std::function<int()> inChild;
    int execFailed = 127;  // the exit status when the program cannot start
};

struct ChildProcess {
    pid_t pid = -1;
    std::FILE* in = nullptr;
    std::FILE* out = nullptr;
    std::filesystem::path errFile;
    int status = -1;  // as waitpid gave it, once the child has ended

    explicit ChildProcess(ChildCommand command) : errFile(command.errFile) {
        std::vector<char*> argv{command.program.data()};
        for (auto& a : command.args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // Close-on-exec: a child started later does not hold this one's pipes
        // open (dup2 gives the child its own ends without the flag).
        int toChild[2], fromChild[2];
        if (::pipe2(toChild, O_CLOEXEC) != 0) return;
        if (::pipe2(fromChild, O_CLOEXEC) != 0) {
            ::close(toChild[0]);
            ::close(toChild[1]);
            return;
        }
        pid = ::fork();
        if (pid < 0) {
            for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
            return;
        }
        if (pid == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            if (!errFile.empty()) {
                const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                if (err >= 0) ::dup2(err, 2);
            }
            if (command.inChild)
                if (const int code = command.inChild(); code != 0) ::_exit(code);
            ::execv(argv[0], argv.data());
            ::_exit(command.execFailed);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in = ::fdopen(toChild[1], "w");
        out = ::fdopen(fromChild[0], "r");
    }
    ~ChildProcess() {
        if (pid > 0 && status < 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        closeInput();
        if (out) std::fclose(out);
        std::error_code ec;
        if (!errFile.empty()) std::filesystem::remove(errFile, ec);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void send(const std::string& lines) {
        if (!in) return;
        std::fputs(lines.c_str(), in);
        std::fflush(in);
    }
    // The end of its input: a program reading it sees it end.
    void closeInput() {
        if (in) std::fclose(in);
        in = nullptr;
    }
    // One answer line, or "" at the end of output.
    std::string line() {
        char buf[1 << 16];
        return out && std::fgets(buf, sizeof buf, out) ? std::string(buf) : std::string();
    }
    // All it writes until it closes its output.
    std::string rest() {
        std::string all;
        char buf[4096];
        if (out)
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;) all.append(buf, n);
        return all;
    }
    // The exit status (128 + the signal for a killed child), or -1 if it has
    // not ended within `seconds` (then it is killed).
    int waitExit(double seconds) {
        if (pid <= 0) return -1;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            int st = 0;
            if (::waitpid(pid, &st, WNOHANG) == pid) return ended(st);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }
    // The exit status, however long it takes.
    int waitExit() {
        if (pid <= 0) return -1;
        int st = 0;
        ::waitpid(pid, &st, 0);
        return ended(st);
    }
    // Never to a child that did not start: kill(-1) would reach every process of the user.
    void signal(int sig) {
        if (pid > 0) ::kill(pid, sig);
    }
    // Sends `sig` and waits for the end.
    int stop(int sig) {
        signal(sig);
        return waitExit();
    }
    std::string stderrText() const {
        std::ifstream f(errFile);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }

private:
    int ended(int st) {
        status = st;
        return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
};

// The game headless on `dataDir`, reading commands from its standard input;
// its standard error in a file beside the folder, named after it and `errName`.
struct ChildGame : ChildProcess {
    ChildGame(const std::filesystem::path& dataDir, const std::string& errName) : ChildProcess(gameCommand(dataDir, errName)) {}

private:
    static ChildCommand gameCommand(const std::filesystem::path& dataDir, const std::string& errName) {
        ChildCommand s;
        s.args = {"--headless", "--script", "-", "--data-dir", dataDir.string()};
        s.errFile = dataDir.parent_path() / (dataDir.filename().string() + "-" + errName + ".err");
        return s;
    }
};

struct BinaryRun {
    int code = -1;  // the exit status, 128 + the signal for a killed run
    std::string out, err;
};

// Runs the child to its end, `input` written to it and its input then closed.
inline BinaryRun runToEnd(ChildProcess& child, const std::string& input = "") {
    BinaryRun r;
    if (child.pid <= 0) return r;
    child.send(input);
    child.closeInput();
    r.out = child.rest();
    r.code = child.waitExit();
    r.err = child.stderrText();
    return r;
}

}  // namespace testing_game
