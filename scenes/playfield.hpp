#pragma once
// Walls, ceiling, floor and the two rows of wall obstacles.

#include <vector>

#include "platform/engine/engine.hpp"

namespace scenes {

struct Playfield {
    std::vector<platform::Obj> obstaclesRight;  // index = slot, slot 0 at the top
    std::vector<platform::Obj> obstaclesLeft;
    platform::GameObject* ceiling = nullptr;  // "gore"
    platform::GameObject* floor = nullptr;    // "dole"
};

Playfield buildPlayfield(platform::Engine& e);

}  // namespace scenes
