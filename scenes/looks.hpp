#pragma once
// How each scene object looks: drawing components added to a given object.
// Colours that the game recolours (obstacle palette, bubble colours) are left
// white in the shapes and come from the material.

#include "platform/core/object.hpp"

namespace scenes::looks {

// A wall's face; `left` for "levo".
void wall(platform::GameObject& wall, bool left);
// Ceiling or floor with spikes pointing into the playfield.
void slab(platform::GameObject& slab, bool ceiling);
// An obstacle block with its spike, pointing away from its wall.
void obstacle(platform::GameObject& obstacle, bool onLeftWall);
// Trail bubble of one of the three kinds (0, 1, 2).
void bubble(platform::GameObject& bubble, int kind);
void coin(platform::GameObject& coin);
// The soft disc behind the score.
void scoreBackdrop(platform::GameObject& backdrop);

}  // namespace scenes::looks
