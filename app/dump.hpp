#pragma once
// What the runner prints: the game's state as one line of JSON.

#include <string>

#include "app/session.hpp"

namespace app {

// frame, time, realtime, scene, store, flags, objects, log, sounds, played, hostCalls.
std::string dumpState(GameSession& session);
// Every active object with that tag: name, position, collider on.
std::string dumpTagged(GameSession& session, const std::string& tag);
// One object in full, hidden or not; its behaviours' fields by name.
std::string dumpObject(GameSession& session, const std::string& name);

}  // namespace app
