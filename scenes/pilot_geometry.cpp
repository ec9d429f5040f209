/*
 * Copies the level's measures into the struct the pilot steers by, with a variant for the second
 * player's fish that starts from the same playfield.
 */
#include "scenes/pilot_geometry.hpp"

#include "duel/kontrola_cpu_ribe_2_igraca.hpp"
#include "scenes/duel_fish.hpp"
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
    // Slots are added in index order, so slotY[k] belongs to obstacle k of either wall.
    for (int k = 0; k < level::obstaclesPerWall; ++k) g.slotY.push_back(level::slotY(k));
    return g;
}

zorvel::PilotGeometry secondPlayerPilotGeometry() {
    zorvel::PilotGeometry g = pilotGeometry();
    g.secondPlayer = true;
    // Its pull is its fall and its push its flap, in its turned-over world.
    g.gravity = -zorvel::KontrolaCPURibe2Igraca::kPull / kSecondFishMass;
    // Dividing by the fish's mass turns the push into a speed, as it turns the pull into an
    // acceleration above.
    g.flapSpeed = zorvel::KontrolaCPURibe2Igraca::kPush / kSecondFishMass;
    return g;
}

}  // namespace scenes
