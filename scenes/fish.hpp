#pragma once
// The player's fish "SveRibe" with its body, collider, animator, tail point and
// trail bubble templates, and the fifty models it can wear.

#include <array>

#include "platform/core/engine.hpp"
#include "scenes/fish_models.hpp"

namespace scenes {

struct FishParts {
    platform::GameObject* fish = nullptr;
    platform::Obj rep;
    std::array<platform::PrefabRef, 3> bubbles;
    FishModels models;
};

FishParts buildPlayerFish(platform::Engine& e);

}  // namespace scenes
