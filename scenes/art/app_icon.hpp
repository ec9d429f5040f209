#pragma once
// The game's icon: the first fish swimming past a spike in a tile of the
// round's opening water. One picture for the desktop's icons and the
// window's, drawn from the same shapes as the game.

#include <vector>

#include "scenes/art/art.hpp"

namespace scenes::art {

// Shapes inside the unit square (0,0)-(1,1), y up, back to front.
std::vector<Shape> appIcon();

}  // namespace scenes::art
