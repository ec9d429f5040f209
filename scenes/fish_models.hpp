#pragma once
// The fifty fish models, their fins and the five death poses, built under the
// player's fish model; which one shows is the model switcher's business.

#include <vector>

#include "platform/engine/engine.hpp"

namespace scenes {

struct FishModels {
    std::vector<platform::Obj> ribice;  // entry n−1 for fish n
    std::vector<platform::Obj> peraja;  // the fins of each, in the same order
    std::vector<platform::Obj> mrtve;   // death poses 0 … 4
};

// All hidden; `sortingOrder` is the body's, tail behind it, fin in front.
FishModels buildFishModels(platform::GameObject& model, int sortingOrder);

// "KontrolaRibiica" with the model switcher over these models.
void buildModelSwitcher(platform::Engine& e, const FishModels& models);

}  // namespace scenes
