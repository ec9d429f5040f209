#pragma once
// The fish on "CPURiba": the second player's fish, drawn upside down in its
// mirrored world, or the computer fish. Either starts hidden.

#include "platform/engine/engine.hpp"

namespace scenes {

// The second player's fish: no engine gravity; its own pull of 12 on this
// mass gives the same push per tap as the first player's fish gets.
inline constexpr float kSecondFishMass = 0.8f;

platform::GameObject& buildSecondPlayerFish(platform::Engine& e);
platform::GameObject& buildComputerFish(platform::Engine& e);

}  // namespace scenes
