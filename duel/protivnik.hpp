#pragma once
// Who flies the second side of a duel, kept in the settings store so the
// choice outlives the game: a second player, or the computer fish.

namespace platform {
class SettingsStore;
}

namespace zorvel::duel {

enum class Protivnik { DrugiIgrac, CPU };

// Anything but the computer fish's mark reads as a second player.
Protivnik savedOpponent(const platform::SettingsStore& store);
void saveOpponent(platform::SettingsStore& store, Protivnik who);

}  // namespace zorvel::duel
