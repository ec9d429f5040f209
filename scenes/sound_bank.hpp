#pragma once
// The game's sound effects, made in code when the app starts.

#include <array>

#include "platform/audio/audio.hpp"

namespace scenes {

// Registers the clip of every sound number, under the name the sound table
// (foundation/sound_clips.hpp) gives it.
void addGameSounds(platform::Audio& audio);

// Clip names for sound numbers 1 … 10 (index 0 is sound 1), from the sound table.
const std::array<const char*, 10>& soundNumberClips();

}  // namespace scenes
