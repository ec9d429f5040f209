#pragma once
// The game's sorting layers, back to front: "Zadnji" (the sea, the floor, the
// score behind the fish), "Default" (the fish, the walls, the spikes) and
// "Prvi" (labels, dialogs, the loading bar and the host's panels).

#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace scenes {

const std::vector<std::string>& sortingLayers();
// Gives the engine the order above; done with the scenes' registration.
void giveSortingLayers(platform::Engine& engine);

}  // namespace scenes
