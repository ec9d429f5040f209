#pragma once
// A template object: a recipe that builds a fresh object tree each time it is
// copied into the scene. Copies are named after the template with "(Clone)"
// appended.

#include <functional>
#include <memory>
#include <string>

namespace platform {

class GameObject;

struct Prefab {
    std::string name;
    // Adds components and children to the root, which already bears the copy's name.
    std::function<void(GameObject& root)> build;
};

using PrefabRef = std::shared_ptr<const Prefab>;

inline PrefabRef makePrefab(std::string name, std::function<void(GameObject&)> build) {
    return std::make_shared<const Prefab>(Prefab{std::move(name), std::move(build)});
}

}  // namespace platform
