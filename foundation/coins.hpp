#pragma once
// Stored counts saturate instead of wrapping negative: the coin balance, and
// the count of main-scene loads.

#include <cstdint>
#include <limits>

namespace zorvel {

inline std::int32_t addSaturated(std::int32_t stored, std::int64_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(stored) + amount;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

inline std::int32_t addCoins(std::int32_t balance, std::int64_t amount) { return addSaturated(balance, amount); }

}  // namespace zorvel
