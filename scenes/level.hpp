#pragma once
// The playfield's measures, in world units. Everything the scenes place
// derives from these, so the layout can be tuned in one spot.
//
// The fish's rules fix a few of them: coins appear at 1.5 ≤ |x| ≤ 2.5 and
// −2.5 ≤ y ≤ 3.5, so the walls stand outside |x| = 2.5 and ceiling and floor
// outside that band; the wall hop is stronger below y = −2.

namespace scenes::level {

inline constexpr float cameraSize = 5.6f;      // half the visible height (portrait 9:16)
inline constexpr float wallInnerX = 2.85f;     // inner faces of "levo" and "desno"
inline constexpr float wallThickness = 1.2f;
inline constexpr float ceilingY = 4.3f;        // inner face of the ceiling
inline constexpr float floorY = -3.6f;         // inner face of the floor
inline constexpr float slabThickness = 1.6f;   // ceiling and floor bodies
inline constexpr float gravity = -25.0f;       // a flap every 0.4 s holds the fish level

inline constexpr float fishStartY = 0.4f;
inline constexpr float fishRadius = 0.21f;      // capsule lying along x, a touch inside the drawing
inline constexpr float fishLength = 0.72f;
inline constexpr float fishMass = 1.0f;

inline constexpr int obstaclesPerWall = 10;     // slot 0 at the top
// A spike is drawn obstacleHeight tall along its wall; its body is the
// narrower core, so the fish fits through a gap of one free slot.
inline constexpr float obstacleHeight = 0.42f;
inline constexpr float obstacleBodyHeight = 0.26f;
inline constexpr float obstacleReach = 0.5f;    // how far a shown obstacle stands out of its wall
inline constexpr float slideSeconds = 0.18f;

// Centre height of obstacle slot k.
constexpr float slotY(int k) {
    const float pitch = (ceilingY - floorY) / static_cast<float>(obstaclesPerWall);
    return ceilingY - pitch * (static_cast<float>(k) + 0.5f);
}

inline constexpr float coinRadius = 0.26f;
inline constexpr float bubbleMass = 0.05f;

}  // namespace scenes::level
