#pragma once
// Stored counts saturate instead of wrapping negative (the count of main-scene
// loads; the coin balance has its own owner, foundation/coin_balance.hpp).

#include <cstdint>
#include <limits>

namespace zorvel {

inline std::int32_t addSaturated(std::int32_t stored, std::int64_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(stored) + amount;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace zorvel
