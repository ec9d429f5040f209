#pragma once
// The player's fish "SveRibe" with its body, collider, animator, tail point and
// trail bubble templates.

#include <array>

#include "platform/core/engine.hpp"

namespace scenes {

struct FishParts {
    platform::GameObject* fish = nullptr;
    platform::Obj rep;
    std::array<platform::PrefabRef, 3> bubbles;
};

FishParts buildPlayerFish(platform::Engine& e);

}  // namespace scenes
