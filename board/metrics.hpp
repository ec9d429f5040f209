#pragma once
// The board's counters, written in Prometheus' text format by /metrics:
// submissions by verdict, check seconds as a histogram, the check queue's
// depth and database errors.

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace board {

class Metrics {
public:
    void submission(const std::string& verdict);
    void checkSeconds(double s);
    void databaseError() { ++dbErrors_; }
    void setQueueDepth(int d) { queue_ = d; }
    std::string text() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, long long> verdicts_;
    static constexpr std::array<double, 10> kBounds{0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 5, 10};
    std::array<long long, kBounds.size() + 1> buckets_{};
    double sum_ = 0;
    long long count_ = 0;
    std::atomic<long long> dbErrors_{0};
    std::atomic<int> queue_{0};
};

}  // namespace board
