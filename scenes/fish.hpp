#pragma once
// The player's fish "SveRibe" with its body, collider, animator, tail point and
// trail bubble templates, and the fifty models it can wear.

#include <array>

#include "platform/engine/engine.hpp"
#include "scenes/fish_models.hpp"

namespace scenes {

struct FishParts {
    platform::GameObject* fish = nullptr;
    platform::Obj rep;
    std::array<platform::PrefabRef, 3> bubbles;
    FishModels models;
};

FishParts buildPlayerFish(platform::Engine& e);

// A trail bubble as every fish leaves it: a light body free along depth,
// the fish's own remover (DestroyEffect or DestroyEffect1), a 0.25 s fade
// and the look of `kind`. Its colourer, if any, is the caller's.
template <class Remover>
void buildTrailBubble(platform::GameObject& b, int kind);

}  // namespace scenes
