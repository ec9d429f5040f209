#include "scenes/pilot_geometry.hpp"

#include "scenes/level.hpp"

namespace scenes {

zorvel::PilotGeometry pilotGeometry() {
    zorvel::PilotGeometry g;
    g.wallInnerX = level::wallInnerX;
    g.ceilingY = level::ceilingY;
    g.floorY = level::floorY;
    g.gravity = level::gravity;
    g.fishRadius = level::fishRadius;
    g.fishHalfLength = level::fishLength / 2;
    g.spikeReach = level::obstacleReach;
    g.spikeHalfHeight = level::obstacleBodyHeight / 2;
    for (int k = 0; k < level::obstaclesPerWall; ++k) g.slotY.push_back(level::slotY(k));
    return g;
}

}  // namespace scenes
