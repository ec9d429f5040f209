#pragma once
// The language behaviours of both scenes, bound to the labels the dialogs
// built. Called last in each scene's build, once every dialog exists.

#include "platform/render/renderer.hpp"

namespace platform {
class Engine;
class GameObject;
}

namespace scenes {

inline const platform::Font kStandardFont{"Noto Sans", ""};
// Arabic labels hold text already shaped and in visual order.
inline const platform::Font kArabicFont{"Noto Sans Arabic", "arabic-visual"};
inline const platform::Font kThaiFont{"Noto Sans Thai", "thai"};

// The main scene's one returns its object, which the settings dialog tells of a new language.
platform::GameObject& addMainSceneLanguage(platform::Engine& e);
void addFirstSceneLanguage(platform::Engine& e);

}  // namespace scenes
