#pragma once
// Who flies the second side of a duel, kept in the settings store so the
// choice outlives the game: a second player, or the computer at one of three
// levels. Easy is the computer fish; normal and hard are the built-in pilot
// flying the second player's fish at a player's pace.

#include "pilot/pilot_pace.hpp"

namespace platform {
class SettingsStore;
}

namespace zorvel::duel {

enum class Protivnik { DrugiIgrac, Lako, Normalno, Tesko };

// Stored 0 a second player, 1 easy (the mark the computer fish always had),
// 2 normal, 3 hard; anything else reads as a second player.
Protivnik savedOpponent(const platform::SettingsStore& store);
void saveOpponent(platform::SettingsStore& store, Protivnik who);

// The chooser's next face: a friend, then the three levels in turn.
Protivnik nextOpponent(Protivnik who);
inline bool computerPlays(Protivnik who) { return who != Protivnik::DrugiIgrac; }
// Normal and hard: the pilot flies the second player's fish.
inline bool pilotPlays(Protivnik who) { return who == Protivnik::Normalno || who == Protivnik::Tesko; }

// How quick and sure the pilot is at normal and hard (none for the others).
PilotPace levelPace(Protivnik who);

}  // namespace zorvel::duel
