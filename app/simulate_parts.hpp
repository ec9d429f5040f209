#pragma once
// What the simulator's rounds and duels share: the frame step, number
// reading, percentiles and the worker threads that play the games.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/simulate.hpp"

namespace app::simulation {

inline constexpr double kFrame = 1.0 / 60.0;

// A whole number from min to max, read as every other option of the game is.
bool wholeIn(std::string_view text, long long min, long long max, long long& out);

template <class T>
T percentile(std::vector<T> sorted, double p) {
    if (sorted.empty()) return T{};
    const auto k = static_cast<std::size_t>(std::clamp(p * static_cast<double>(sorted.size() - 1) + 0.5, 0.0,
                                                       static_cast<double>(sorted.size() - 1)));
    return sorted[k];
}

int workerCount(const SimulateOptions& o, int games);

// Plays games 0 … count − 1 on `jobs` threads (this one among them), each
// taking the next game not yet taken. Each game's session keeps its own
// flags, so games on threads side by side play as they do alone.
void onWorkers(int count, int jobs, const std::function<void(int)>& play);

// Games 0 … count − 1 on the workers, each result under its own index, so
// the order is the games' whatever worker played which.
template <class Result, class Play>
std::vector<Result> playInOrder(int count, int jobs, Play play) {
    std::vector<Result> results(static_cast<std::size_t>(std::max(count, 0)));
    onWorkers(count, jobs, [&](int i) { results[static_cast<std::size_t>(i)] = play(i); });
    return results;
}

}  // namespace app::simulation
