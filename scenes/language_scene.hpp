#pragma once
// The language behaviours of both scenes, bound to the labels the dialogs
// built. Called last in each scene's build, once every dialog exists.

namespace platform {
class Engine;
class GameObject;
}

namespace scenes {

// The main scene's one returns its object, which the settings dialog tells of a new language.
platform::GameObject& addMainSceneLanguage(platform::Engine& e);
void addFirstSceneLanguage(platform::Engine& e);

}  // namespace scenes
