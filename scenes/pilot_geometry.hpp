#pragma once
// The playfield's measures handed to the built-in pilot.

#include "round/pilot.hpp"

namespace scenes {

zorvel::PilotGeometry pilotGeometry();

}  // namespace scenes
