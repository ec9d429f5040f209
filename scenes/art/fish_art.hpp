#pragma once
// The fifty fish, drawn in code from a recipe (foundation/fish_table.hpp):
// a body family, a tail, fins, a pattern, an eye and an accessory, in the
// fish's three colours. Local space: nose at +x, about kFishLength long.

#include <vector>

#include "foundation/fish_table.hpp"
#include "scenes/art/art.hpp"

namespace scenes::art {

// One fish in the three parts that move on their own.
struct FishModel {
    std::vector<Shape> tail;  // about the tail joint, which the tail wags around
    Vec2 tailJoint;
    std::vector<Shape> body;  // dorsal fin, body, pattern, face, accessory
    std::vector<Shape> fin;   // the side fin, about its root, which it beats around
    Vec2 finRoot;
};

FishModel fishModel(const zorvel::fish::Look& look);
// The model of fish n (1 … 50), built once and kept.
const FishModel& fishModel(int n);
// Every part in one list, placed and in drawing order: for still pictures.
std::vector<Shape> fishPicture(const FishModel& model);

// Death pose p (0 … 4), drawn in whites and greys with dark ink so the
// material colour gives it the dead fish's hue: 0 belly up, 1 a limp noodle,
// 2 knocked out with stars, 3 deflated, 4 the bare bones.
std::vector<Shape> deathPose(int pose);

}  // namespace scenes::art
