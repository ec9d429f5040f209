#pragma once
// The playfield's measures handed to the built-in pilot.

#include "pilot/pilot.hpp"

namespace scenes {

zorvel::PilotGeometry pilotGeometry();
// For the second player's fish of a duel, in its upside-down world.
zorvel::PilotGeometry secondPlayerPilotGeometry();

}  // namespace scenes
