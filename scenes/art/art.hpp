#pragma once
// The game's vector art, in world units and each piece's local space.
// Playfield: walls' inner faces near x = ±2.9, the ceiling's near y = 4.3,
// the floor's near y = -3.5; the camera shows about ±2.98 × ±5.3.
// Pieces the game recolours (walls, spikes, obstacles, bubbles, the score
// backdrop) are drawn in white and greys: the renderer's material colour
// multiplies them, so a palette blend or tint sets their hue.

#include <vector>

#include "platform/core/object.hpp"
#include "platform/render/shapes.hpp"

namespace scenes::art {

using platform::Color;
using platform::Shape;
using platform::Vec2;

// Fish size, local space: nose at +x, centred on the origin.
inline constexpr float kFishLength = 0.72f;
inline constexpr float kFishHeight = 0.5f;
// Spikes on the ceiling and floor: how far their tips reach past the band's face.
inline constexpr float kSpikeLength = 0.3f;
// A wall obstacle's reach out of its wall, and its height along the wall.
inline constexpr float kObstacleReach = 0.5f;
inline constexpr float kObstacleHeight = 0.56f;

// Suggested clear colour behind everything (the game's palette may override it).
inline constexpr Color kBackground = Color::hex(0xeef3f6);

// A side wall `height` tall: inner face at local x = 0, the wall behind it
// (x > 0 for the right wall, x < 0 for the left). Neutral, tinted by the game.
std::vector<Shape> sideWall(float height, bool rightWall);
// The ceiling: a band above local y = 0, `width` wide, with a row of spikes
// pointing down whose tips reach y = -kSpikeLength.
std::vector<Shape> ceiling(float width);
// The floor: a band below local y = 0 with spikes pointing up to y = kSpikeLength.
std::vector<Shape> floorBand(float width);
// A spike block that slides out of a wall: base on local x = 0, tip at
// x = kObstacleReach (pointing right, out of the left wall; mirror x for the right wall).
std::vector<Shape> wallObstacle();

// A trail bubble of `radius`: a soft white ring with a highlight (the material colour tints it).
std::vector<Shape> bubble(float radius = 0.12f);
// The shapes scaled by `s` about the origin, then moved by `by`.
std::vector<Shape> scaled(std::vector<Shape> shapes, float s, Vec2 by);
// A gold coin of `radius` with a rim and a shine.
std::vector<Shape> coin(float radius = 0.22f);
// The soft disc behind the score number in the middle of the playfield.
std::vector<Shape> scoreBackdrop(float radius = 1.45f);

}  // namespace scenes::art
