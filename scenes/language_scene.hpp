#pragma once
// The language behaviours of both scenes, bound to the labels the dialogs
// built. Called last in each scene's build, once every dialog exists.

namespace platform {
class Engine;
}

namespace scenes {

void addMainSceneLanguage(platform::Engine& e);
void addFirstSceneLanguage(platform::Engine& e);

}  // namespace scenes
