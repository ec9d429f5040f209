#pragma once
// The first scene's parts, each built in its own file.

namespace platform {
class Engine;
}
namespace zorvel {
class komunikacija;
}

namespace scenes {

// "Komunikacija": kept across loads once its bridge first runs.
zorvel::komunikacija& buildHostBridge(platform::Engine& e);
// The loading screen with its camera "HudCamera"; its continue goes through `bridge`.
void buildLoadingScreen(platform::Engine& e, zorvel::komunikacija* bridge);

}  // namespace scenes
