#pragma once
// What the desktop host does for each of the game's host methods, and which
// of the game's callbacks answer it.

#include "platform/hosts/desktop_host.hpp"

namespace app {

// Fills `config.methods` with every method the game calls.
void addDesktopHostMethods(platform::DesktopHostConfig& config);

}  // namespace app
