// A check worker for the board's tests: the pool's own worker loop, with a
// check that spins where the game's replay would return. Asked "cpu", "nice"
// or "core" it answers, as the score, what the worker runs under: the CPU
// seconds left before its limit (in milliseconds), its niceness, its core
// file limit. Anything else spins; if nothing stops it, it gives up after
// kGiveUp seconds of CPU and answers "accepted", which no capped check may.

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "board/check_pool.hpp"

namespace {

constexpr double kGiveUp = 20;

double cpuUsed() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

app::CheckResult spinOrProbe(const std::string& recording, int claimed, const app::CheckLimits&) {
    app::CheckResult r;
    r.verdict = app::Verdict::Accepted;
    rlimit lim{};
    if (recording == "cpu") {
        ::getrlimit(RLIMIT_CPU, &lim);
        r.score = lim.rlim_cur == RLIM_INFINITY ? -1 : static_cast<int>((static_cast<double>(lim.rlim_cur) - cpuUsed()) * 1000);
    } else if (recording == "nice") {
        r.score = ::getpriority(PRIO_PROCESS, 0);
    } else if (recording == "core") {
        ::getrlimit(RLIMIT_CORE, &lim);
        r.score = lim.rlim_cur == RLIM_INFINITY ? -1 : static_cast<int>(lim.rlim_cur);
    } else {
        volatile unsigned long spin = 0;
        while (cpuUsed() < kGiveUp) spin = spin + 1;
        r.score = claimed;
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "--check-worker") != 0) return 2;
    return board::runCheckWorker(std::atoi(argv[2]), spinOrProbe);
}
