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

// The same journey for players with colour blindness of any kind: deeper
// water and paler pieces, so the spikes and the coins stand out from the
// water by lightness, whichever hues a player cannot tell apart.
const Palette& safeBackground();
const Palette& safeObstacles();

// The pair in use: the safe one while the colour-safe option is on.
inline const Palette& background(bool colourSafe) { return colourSafe ? safeBackground() : background(); }
inline const Palette& obstacles(bool colourSafe) { return colourSafe ? safeObstacles() : obstacles(); }

}  // namespace scenes::palettes
