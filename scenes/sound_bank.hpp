#pragma once
// The game's sound effects, made in code when the app starts.

#include <array>

#include "platform/audio/audio.hpp"

namespace scenes {

// Registers "choose", "click", "death", "denied", "duelEnd", "duelWinner",
// "coin", "spare", "flap" and "wall".
void addGameSounds(platform::Audio& audio);

// Clip names for sound numbers 1 … 10 (index 0 is sound 1).
const std::array<const char*, 10>& soundNumberClips();

}  // namespace scenes
