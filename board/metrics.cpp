/*
 * Counts verdicts, check times, queue depth and database errors, and renders them as one
 * Prometheus page. Verdicts and histogram fields share mutex_, so text() sees a check's bucket,
 * sum and count together; the queue depth and error count are atomics, set without that lock.
 */
#include "board/metrics.hpp"

#include <sstream>

namespace board {

void Metrics::submission(const std::string& verdict) {
    std::lock_guard lock(mutex_);
    ++verdicts_[verdict];
}

void Metrics::checkSeconds(double s) {
    std::lock_guard lock(mutex_);
    // Finds the first bound that is not below s, so a value equal to a bound counts in that
    // bucket, as le requires. 0.03 passes 0.01 and 0.025 and lands in index 2; 12 passes all ten
    // and lands in the extra slot, index 10.
    std::size_t i = 0;
    while (i < kBounds.size() && s > kBounds[i]) ++i;
    ++buckets_[i];
    sum_ += s;
    ++count_;
}

std::string Metrics::text() const {
    std::lock_guard lock(mutex_);
    std::ostringstream o;
    o << "# HELP zorvel_board_submissions_total Score submissions by verdict.\n"
         "# TYPE zorvel_board_submissions_total counter\n";
    for (auto& [verdict, n] : verdicts_) o << "zorvel_board_submissions_total{verdict=\"" << verdict << "\"} " << n << '\n';
    o << "# HELP zorvel_board_check_seconds Time to check one round by flying it again.\n"
         "# TYPE zorvel_board_check_seconds histogram\n";
    // Buckets are stored apart, but the format wants running totals: 2, 1, 0 is printed as 2, 3,
    // 3.
    long long cumulative = 0;
    for (std::size_t i = 0; i < kBounds.size(); ++i) {
        cumulative += buckets_[i];
        o << "zorvel_board_check_seconds_bucket{le=\"" << kBounds[i] << "\"} " << cumulative << '\n';
    }
    cumulative += buckets_.back();
    o << "zorvel_board_check_seconds_bucket{le=\"+Inf\"} " << cumulative << '\n'
      << "zorvel_board_check_seconds_sum " << sum_ << '\n'
      << "zorvel_board_check_seconds_count " << count_ << '\n';
    o << "# HELP zorvel_board_check_queue_depth Rounds waiting for or in a check.\n"
         "# TYPE zorvel_board_check_queue_depth gauge\n"
      << "zorvel_board_check_queue_depth " << queue_.load() << '\n';
    o << "# HELP zorvel_board_database_errors_total Database operations that failed.\n"
         "# TYPE zorvel_board_database_errors_total counter\n"
      << "zorvel_board_database_errors_total " << dbErrors_.load() << '\n';
    return o.str();
}

}  // namespace board
