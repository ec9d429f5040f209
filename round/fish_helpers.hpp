#pragma once
// What every fish of the game does alike: the player's fish, the second
// player's fish and the computer fish share these instead of copies.

#include "platform/engine/engine.hpp"

namespace zorvel::fish {

// Plays a sound through "Zvuci" when the sound player is in the scene.
void playSoundIfPresent(platform::Engine& e, int number);

// One trail bubble made from `bubble` at `at`, its scale multiplied by
// `scaleFactor`, pushed once along depth.
void makeTrailBubble(platform::Engine& e, const platform::PrefabRef& bubble, platform::Vec3 at, platform::Quat rotation,
                     float scaleFactor);

}  // namespace zorvel::fish
