#pragma once
// The coin template and the floating text shown where a coin was taken.

#include "platform/core/prefab.hpp"

namespace scenes {

platform::PrefabRef coinTemplate();
platform::PrefabRef coinTextTemplate();

}  // namespace scenes
