#pragma once
// Screen fitting as the scenes set it up: one call per camera that keeps the
// 9:16 picture whole on tall screens (letterboxed), and the anchors that put
// edge objects on the screen's edges.

#include "platform/core/math.hpp"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace zorvel {
class ZalepiLevo;
class ZalepiDesno;
class ZalepiGore;
class ZalepiDole;
}  // namespace zorvel

namespace scenes {

// Darker and greyer than any water of the palette, so the strips read as the
// screen's border and never as part of the playfield.
inline constexpr platform::Color letterboxColour = platform::Color::hex(0x070b10);

// Letterboxes `camera` on tall screens (adds `ascpectTest` to its object) and
// paints the strips a quiet dark colour. Call it after the camera is added.
void fitTallScreens(platform::Camera& camera);

// Edge anchors through `camera`, for objects being built or still hidden (a
// shown object would wake its anchor before it knows its camera). `pomeraj` is the offset
// back into the band on tall screens; top and bottom anchors that start
// switched off act when first switched on.
zorvel::ZalepiLevo& anchorLeft(platform::GameObject& o, platform::Camera& camera);
zorvel::ZalepiDesno& anchorRight(platform::GameObject& o, platform::Camera& camera);
zorvel::ZalepiGore& anchorTop(platform::GameObject& o, platform::Camera& camera, float pomeraj, bool enabled = true);
zorvel::ZalepiDole& anchorBottom(platform::GameObject& o, platform::Camera& camera, float pomeraj, bool enabled = true);

// How far the whole screen's top (or bottom) lies beyond the camera's
// picture, in world units along y: what brings an edge object back onto the
// picture's edge (1.4 on a 20:9 phone, 1080 x 2400; 0 when not letterboxed).
float tallEdgeOffset(const platform::Camera& camera, bool top);

// The ceiling and the floor get top and bottom anchors, off until a duel is
// set up: then they move to the edges of the picture, whatever the screen's
// shape, and again after every resize.
void anchorCeilingAndFloor(platform::GameObject& ceiling, platform::GameObject& floor, platform::Camera& camera);

}  // namespace scenes
