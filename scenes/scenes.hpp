#pragma once
// The game's two scenes, registered in build order: "prvascena" (0), "glavna" (1),
// together with the game's sorting layers (sorting_layers.hpp).

namespace platform {
class Engine;
}

namespace scenes {

void registerAll(platform::Engine& engine);

void buildFirstScene(platform::Engine& engine);
void buildMainScene(platform::Engine& engine);

}  // namespace scenes
