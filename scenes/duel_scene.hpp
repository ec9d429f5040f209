#pragma once
// The duel's objects in the main scene: the second fish "CPURiba" (the second
// player's fish or the computer fish, by the saved choice), both players'
// touch areas, the blocking panel, the two-player touch input and the outcome
// controller. All hidden until a duel is set up.

#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"

namespace scenes {

// What the main menu's duel set-up shows and moves.
struct DuelObjects {
    platform::Obj Igrac1PozZaDuel;  // the first player's place (its fish)
    platform::Obj Igrac1Dugme;
    platform::Obj Igrac2Dugme;
    platform::Obj PreprekaGore;
    platform::Obj PreprekaDole;
    platform::Obj BlokadazaDuel;
    platform::Obj CPU;
};

// The ceiling and floor are the playfield's own: the duel set-up switches on
// their edge anchors.
DuelObjects buildDuelScene(platform::Engine& e, platform::Camera& mainCamera, platform::GameObject& playerFish,
                           platform::GameObject& ceiling, platform::GameObject& floor);

}  // namespace scenes
