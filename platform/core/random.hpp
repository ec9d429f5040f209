#pragma once
// Seedable random numbers with the game's two ranges: ints uniform in a
// half-open range, floats uniform in a closed range. Own arithmetic on top of
// a fixed generator, so a seed gives the same game on every standard library.

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }

    // Uniform in min … max-1; returns min when the range is empty.
    int range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
        // Rejection keeps every value equally likely.
        const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
        std::uint64_t r;
        do r = gen_(); while (r >= limit);
        return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
    }
    // Uniform in min … max, both ends included.
    float range(float min, float max) { return min + (max - min) * value(); }
    // Uniform in 0 … 1, both ends included.
    float value() { return static_cast<float>(static_cast<double>(gen_()) / 4294967295.0); }

private:
    std::mt19937 gen_;
};

}  // namespace platform
