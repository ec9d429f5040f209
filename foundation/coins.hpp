#pragma once
// Coin balance arithmetic: a balance saturates instead of wrapping negative.

#include <cstdint>
#include <limits>

namespace zorvel {

inline std::int32_t addCoins(std::int32_t balance, std::int64_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace zorvel
