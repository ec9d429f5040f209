#pragma once
// Vector shapes as an SVG document: the scalable icon, from the same shapes
// the game draws.

#include <string>
#include <vector>

#include "platform/render/shapes.hpp"

namespace desktop {

// Shapes in the unit square (0,0)-(1,1), y up, as a `size` x `size` SVG.
std::string toSvg(const std::vector<platform::Shape>& shapes, int size);

}  // namespace desktop
