/*
 * Keeps the times of each key's admitted requests, oldest first, and refuses a request while
 * perMinute_ of them are under a minute old; a limit of 0 or less admits everything.
 */
#include "board/rate_limit.hpp"

#include <cmath>

namespace board {

int RateLimit::admit(const std::string& key, Clock::time_point now) {
    if (perMinute_ <= 0) return 0;
    const auto window = std::chrono::minutes(1);
    std::lock_guard lock(mutex_);
    if (now - lastSweep_ > window) {
        lastSweep_ = now;
        std::erase_if(seen_, [&](auto& kv) { return kv.second.empty() || now - kv.second.back() > window; });
    }
    auto& times = seen_[key];
    while (!times.empty() && now - times.front() >= window) times.pop_front();
    if (static_cast<int>(times.size()) >= perMinute_) {
        // The oldest time leaves the window first, so it sets the wait: 42.3 s after it, 17.7 s
        // remain and 18 is returned. Refused requests are not recorded and do not lengthen the
        // wait.
        const double wait = std::chrono::duration<double>(times.front() + window - now).count();
        return std::max(1, static_cast<int>(std::ceil(wait)));
    }
    times.push_back(now);
    return 0;
}

}  // namespace board
