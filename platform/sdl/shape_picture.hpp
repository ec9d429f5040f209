#pragma once
// A still picture of vector shapes on a transparent square: icons, for the
// window and for the desktop's icon theme.

#include <SDL.h>

#include <vector>

#include "platform/render/shapes.hpp"

namespace platform {

// Shapes laid out in the unit square (0,0)-(1,1), y up, drawn into a new
// size x size RGBA surface (the caller frees it); null when SDL cannot make one.
SDL_Surface* drawShapePicture(const std::vector<Shape>& shapes, int size);

}  // namespace platform
