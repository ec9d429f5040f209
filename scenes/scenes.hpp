#pragma once
// The game's two scenes, registered in build order: "prvascena" (0), "glavna" (1).

namespace platform {
class Engine;
}

namespace scenes {

void registerAll(platform::Engine& engine);

void buildFirstScene(platform::Engine& engine);
void buildMainScene(platform::Engine& engine);

// In a window without a script, a tap starts the round until the menu exists.
void setTapToStart(bool on);

}  // namespace scenes
