#include "app/simulate_parts.hpp"

#include <unistd.h>

#include <atomic>
#include <system_error>
#include <thread>

#include "platform/core/whole_number.hpp"

namespace app::simulation {

// A whole number from min to max, read as every other option of the game is.
bool wholeIn(std::string_view text, long long min, long long max, long long& out) {
    long long v = 0;
    if (!platform::parseWhole(text, v) || v < min || v > max) return false;
    out = v;
    return true;
}

int workerCount(const SimulateOptions& o, int games) {
    // Zero jobs means the online cores, or 1 when sysconf fails with -1. Eight cores and three
    // games give 3 workers; zero games still give 1.
    const int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
    return std::max(1, std::min(jobs, games));
}

void onWorkers(int count, int jobs, const std::function<void(int)>& play) {
    // The workers take the next game from one shared counter, so a worker on
    // a busy core or with long games takes fewer; which worker plays a game
    // does not change its result.
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i; (i = next.fetch_add(1)) < count;) play(i);
    };
    std::vector<std::thread> workers;
    for (int w = 1; w < jobs; ++w) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer threads than asked: the others share the games
        }
    }
    work();
    for (auto& t : workers) t.join();
}

}  // namespace app::simulation
