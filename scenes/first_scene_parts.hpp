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

}  // namespace scenes
