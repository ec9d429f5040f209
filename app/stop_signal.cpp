/*
 * Keeps the number of the latest stop request, from SIGINT, SIGTERM or requestStop, in one atomic
 * that stopRequested polls, with 0 meaning none.
 */
#include "app/stop_signal.hpp"

#include <atomic>
#include <csignal>

namespace app {

namespace {
std::atomic<int> requested{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

// Relaxed order is enough: the number is the whole message, and no other data is published along
// with it.
extern "C" void onStopSignal(int signal) { requested.store(signal, std::memory_order_relaxed); }
}  // namespace

void installStopHandlers() {
    struct sigaction sa = {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    // No SA_RESTART: a read blocked on standard input returns at once.
    sa.sa_flags = 0;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

int stopRequested() { return requested.load(std::memory_order_relaxed); }

void requestStop(int signal) { requested.store(signal, std::memory_order_relaxed); }

const char* signalName(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return "a signal";
    }
}

}  // namespace app
