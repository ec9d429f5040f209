/*
 * Hands each recorded round to a separate worker process over a pair of pipes and reads one line
 * back. The server's half waits for an idle worker, sends a header line followed by the raw
 * recording, and takes a missing or unknown answer as a round that ran too long, replacing the
 * worker. The worker's half loops over standard input and moves its own CPU limit forward before
 * each check. Both halves must agree on the order of the header's fields.
 */
#include "board/check_pool.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <thread>

extern char** environ;

namespace board {

namespace {

bool writeAll(int fd, const std::string& s) {
    std::size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads a byte at a time so that nothing past the newline is consumed: the recording's bytes
// follow the header directly on the same pipe. A line that outgrows the cap counts as a failure,
// like end of file.
bool readLine(int fd, std::string& line) {
    line.clear();
    char c;
    while (true) {
        const ssize_t n = ::read(fd, &c, 1);
        if (n <= 0) return false;
        if (c == '\n') return true;
        if (line.size() > 256) return false;
        line += c;
    }
}

double cpuUsed() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

CheckPool::CheckPool(std::string self, int workers, int queue, int cpuSeconds)
    : self_(std::move(self)), queue_(queue), cpuSeconds_(cpuSeconds) {
    if (workers <= 0) workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    workers_.resize(static_cast<std::size_t>(workers));
    for (Worker& w : workers_)
        if (!spawn(w)) throw std::runtime_error("cannot start a check worker from " + self_);
}

CheckPool::~CheckPool() {
    for (Worker& w : workers_) stop(w);
}

bool CheckPool::spawn(Worker& w) {
    int in[2], out[2];
    // Close-on-exec keeps these ends out of workers spawned later, where a stray copy of a write
    // end would hide end of file from this one. The copies made onto 0 and 1 below lose the flag
    // and survive.
    if (::pipe2(in, O_CLOEXEC) != 0) return false;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]), ::close(in[1]);
        return false;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    const std::string budget = std::to_string(cpuSeconds_);
    std::vector<char*> argv{const_cast<char*>(self_.c_str()), const_cast<char*>("--check-worker"),
                            const_cast<char*>(budget.c_str()), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, self_.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    ::close(out[1]);
    if (rc != 0) {
        ::close(in[1]), ::close(out[0]);
        return false;
    }
    w = {pid, in[1], out[0], false};
    return true;
}

void CheckPool::stop(Worker& w) {
    // A pid of -1 must not reach kill, which would take it as every process it may signal; the
    // guard also makes a second call harmless.
    if (w.pid <= 0) return;
    ::close(w.toWorker);
    ::close(w.fromWorker);
    ::kill(w.pid, SIGKILL);
    ::waitpid(w.pid, nullptr, 0);
    w.pid = -1;
}

int CheckPool::depth() const {
    std::lock_guard lock(mutex_);
    return inFlight_;
}

std::optional<CheckAnswer> CheckPool::check(const std::string& recording, int claimedScore, const app::CheckLimits& limits) {
    Worker* w = nullptr;
    {
        std::unique_lock lock(mutex_);
        // Waiting and running checks both count: with 4 workers and a queue of 8, the 13th caller
        // is turned away at once.
        if (inFlight_ >= static_cast<int>(workers_.size()) + queue_) return std::nullopt;
        ++inFlight_;
        idle_.wait(lock, [&] {
            for (Worker& x : workers_)
                if (!x.busy && x.pid > 0) return w = &x, true;
            return false;
        });
        w->busy = true;
    }
    const auto start = std::chrono::steady_clock::now();
    std::ostringstream head;
    // Seventeen significant digits carry a double through text unchanged; below, -1 stands for an
    // absent realSeconds.
    head.precision(17);
    head << "check " << claimedScore << ' ' << limits.fps << ' ' << limits.maxGameSeconds << ' '
         << (limits.realSeconds ? *limits.realSeconds : -1.0) << ' ' << recording.size() << '\n';
    CheckAnswer a;
    std::string line;
    bool answered = writeAll(w->toWorker, head.str()) && writeAll(w->toWorker, recording) && readLine(w->fromWorker, line);
    if (answered) {
        std::istringstream in(line);
        std::string word;
        in >> word >> a.score;
        auto v = app::verdictFromWord(word);
        answered = v.has_value();
        if (v) a.verdict = *v;
    }
    if (!answered) {
        // Killed over its CPU budget, or gone: a fresh worker takes its place.
        a.verdict = app::Verdict::TooLong;
        std::lock_guard lock(mutex_);
        stop(*w);
        spawn(*w);
    }
    a.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    {
        std::lock_guard lock(mutex_);
        w->busy = false;
        --inFlight_;
    }
    idle_.notify_one();
    return a;
}

int runCheckWorker(int cpuSeconds, const RoundCheck& check) {
    // Checks give way to the server's readers.
    ::setpriority(PRIO_PROCESS, 0, 10);
    // A check over its budget ends by SIGXCPU, whose default leaves a core
    // file: that is an ordinary refusal here, not a crash to keep.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::ios::sync_with_stdio(false);
    std::string line;
    while (readLine(0, line)) {
        std::istringstream in(line);
        std::string word;
        int claimed = 0;
        double real = -1;
        std::size_t size = 0;
        app::CheckLimits limits;
        // After a bad header the start of the next request can't be found, so the worker exits and
        // the server's read fails. The size is tested before the buffer is allocated.
        if (!(in >> word >> claimed >> limits.fps >> limits.maxGameSeconds >> real >> size) || word != "check" ||
            size > (8u << 20))
            return 2;
        if (real >= 0) limits.realSeconds = real;
        std::string text(size, '\0');
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = ::read(0, text.data() + got, size - got);
            if (n <= 0) return 2;
            got += static_cast<std::size_t>(n);
        }
        // The kernel ends a check that runs past its budget of CPU time.
        rlimit lim{};
        ::getrlimit(RLIMIT_CPU, &lim);
        // The limit counts CPU time over the process's whole life, so it moves on with each
        // request. With 12.7 s used and a budget of 60 it becomes 12 + 60 + 1 = 73; the extra
        // second makes up for the dropped fraction.
        lim.rlim_cur = static_cast<rlim_t>(cpuUsed()) + static_cast<rlim_t>(cpuSeconds) + 1;
        if (lim.rlim_max != RLIM_INFINITY && lim.rlim_cur > lim.rlim_max) lim.rlim_cur = lim.rlim_max;
        ::setrlimit(RLIMIT_CPU, &lim);
        const app::CheckResult r = check(text, claimed, limits);
        const std::string answer = std::string(app::verdictWord(r.verdict)) + ' ' + std::to_string(r.score) + '\n';
        if (!writeAll(1, answer)) return 0;
    }
    return 0;
}

}  // namespace board
