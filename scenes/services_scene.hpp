#pragma once
// The first scene's service objects: the leaderboard and the crash reporter's start-up.

namespace platform {
class Engine;
}

namespace scenes {

void addServiceObjects(platform::Engine& engine);

}  // namespace scenes
