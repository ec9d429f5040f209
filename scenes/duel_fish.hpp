#pragma once
// The fish on "CPURiba": the second player's fish, drawn upside down in its
// mirrored world, or the computer fish. Either starts hidden.

#include "platform/engine/engine.hpp"

namespace scenes {

// The second player's fish: no engine gravity, only its own pull of 12. Its
// mass makes a flap lift it as far as the first player's fish rises from
// one (0.5): a flap's push of 4 against a pull of 12 rises 2/(3m), so m is
// 4/3. A lighter fish floats a flap past the gap between two spikes.
inline constexpr float kSecondFishMass = 4.0f / 3.0f;

platform::GameObject& buildSecondPlayerFish(platform::Engine& e);
platform::GameObject& buildComputerFish(platform::Engine& e);

}  // namespace scenes
