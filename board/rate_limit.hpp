#pragma once
// Requests a key (an install, an address) may make in a sliding minute.
// Thread-safe; keys idle for a minute are forgotten.

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace board {

class RateLimit {
public:
    using Clock = std::chrono::steady_clock;
    explicit RateLimit(int perMinute) : perMinute_(perMinute) {}
    // 0 when the request may go ahead (and is counted), else the whole seconds to wait.
    int admit(const std::string& key, Clock::time_point now = Clock::now());

private:
    int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::deque<Clock::time_point>> seen_;
    Clock::time_point lastSweep_{};
};

}  // namespace board
