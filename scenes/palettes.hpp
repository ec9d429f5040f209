#pragma once
// The round's colour journey: the background and the obstacle pieces step
// through these together, one entry every fifth point. Entry 0 is how a
// round looks at the start.

#include <array>
#include <cstddef>

#include "platform/core/math.hpp"

namespace scenes::palettes {

inline constexpr std::size_t kEntries = 25;
using Palette = std::array<platform::Color, kEntries>;

// The camera's background.
const Palette& background();
// Obstacles, walls, ceiling and floor, at the same index as the background.
const Palette& obstacles();

}  // namespace scenes::palettes
