#pragma once
// What the simulator's rounds and duels share: the frame step, number
// reading, percentiles and the worker threads that play the games.

#include <algorithm>
#include <functional>
#include <optional>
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
// taking the next game not yet taken, each game coming back as one line of
// text under its index. Each game's session keeps its own flags, so games on
// threads side by side play as they do alone.
std::vector<std::string> onWorkers(int count, int jobs, const std::function<std::string(int)>& play);

// Games 0 … count − 1 on the workers, back in index order; a line that does
// not decode is played again here.
template <class Result, class Play, class Encode, class Decode>
std::vector<Result> playInOrder(int count, int jobs, Play play, Encode encode, Decode decode) {
    const auto lines = onWorkers(count, jobs, [&](int i) { return encode(play(i)); });
    std::vector<Result> results;
    results.reserve(lines.size());
    for (int i = 0; i < count; ++i) {
        std::optional<Result> r = decode(i, lines[static_cast<std::size_t>(i)]);
        results.push_back(r ? std::move(*r) : play(i));
    }
    return results;
}

}  // namespace app::simulation
