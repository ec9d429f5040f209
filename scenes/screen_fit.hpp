#pragma once
// Screen fitting as the scenes set it up: one call per camera that keeps the
// 9:16 picture whole on tall screens (letterboxed), and the anchors that put
// edge objects on the screen's edges.

namespace platform {
class Camera;
}  // namespace platform

namespace scenes {

// Letterboxes `camera` on tall screens (adds `ascpectTest` to its object) and
// paints the strips a quiet dark colour. Call it after the camera is added.
void fitTallScreens(platform::Camera& camera);

}  // namespace scenes
