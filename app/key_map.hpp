#pragma once
// What the keyboard's keys do beyond the engine's own (Escape, the back key,
// is read by the dialogs themselves). Every way input reaches the game goes
// through this one map before the frame runs: the window, a script's `key`
// lines and a script played in a window. A recording holds frames as they
// left the map, so a replay plays them as they are.
//
// - Space flaps as a tap of the primary pointer where it is, outside a duel;
//   in a duel each player has a key of their own (duel/duel_keys.hpp). While
//   the menu's focus ring is shown, Space is the menu's key and taps nothing.

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"

namespace app {

inline constexpr const char* kFlapKey = "Space";

void applyKeyMap(platform::Engine& engine, platform::InputFrame& input);

}  // namespace app
