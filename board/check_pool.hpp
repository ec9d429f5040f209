#pragma once
// Rounds are checked on worker processes: the game keeps process-wide
// flags, so one game runs per process. The pool holds one worker per core
// (each started from this binary with --check-worker, at a lower priority
// than the threads that answer reads), a bounded queue in front of them,
// and a CPU-time budget per check: a worker over it is killed by the kernel
// and replaced, and the round is refused as too long.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/round_check.hpp"

namespace board {

struct CheckAnswer {
    app::Verdict verdict = app::Verdict::Malformed;
    int score = 0;
    double seconds = 0;  // wall time of the check
};

class CheckPool {
public:
    // `self` is this program's path; `workers` 0 means one per core.
    CheckPool(std::string self, int workers, int queue, int cpuSeconds);
    ~CheckPool();
    CheckPool(const CheckPool&) = delete;
    CheckPool& operator=(const CheckPool&) = delete;

    // nullopt when the queue is full: the caller answers 503.
    std::optional<CheckAnswer> check(const std::string& recording, int claimedScore, const app::CheckLimits& limits);
    int depth() const;
    int workers() const { return static_cast<int>(workers_.size()); }

private:
    struct Worker {
        int pid = -1;
        int toWorker = -1, fromWorker = -1;
        bool busy = false;
    };
    bool spawn(Worker& w);
    void stop(Worker& w);
    std::string self_;
    int queue_, cpuSeconds_;
    std::vector<Worker> workers_;
    mutable std::mutex mutex_;
    std::condition_variable idle_;
    int inFlight_ = 0;
};

// What a worker runs for each request: the game's own replay check.
using RoundCheck = std::function<app::CheckResult(const std::string& recording, int claimedScore, const app::CheckLimits& limits)>;

// The worker's side: reads requests on standard input, answers on standard
// output, each check under a CPU budget of `cpuSeconds` from its start.
int runCheckWorker(int cpuSeconds, const RoundCheck& check = app::checkRoundText);

}  // namespace board
