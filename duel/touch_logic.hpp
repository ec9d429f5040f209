#pragma once
// Two players' touches on one screen: a touch that begins on "Igrac1Dugmme"
// flaps the first player's fish, one on "Igrac2Dugmme" the fish on "CPURiba".
// Every touch of a frame counts, in touch order, whichever dialog is open.
// On a desktop a mouse press counts as a touch, and each player's key
// (duel_keys.hpp) as a tap on that player's area while it is shown.

#include <optional>

#include "platform/core/behaviour.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"

namespace zorvel {

class TouchLogic : public platform::Script<TouchLogic> {
public:
    static constexpr const char* kClass = "TouchLogic";
    // Before the dialogs: a game's first flap closes the duel dialog before
    // it could take the same touch as its continue touch.
    static constexpr int kExecutionOrder = -20;
    static void reflect(platform::Reflect<TouchLogic>& r);

    platform::Ref<platform::Camera> kamera;  // the main camera, set with the scene

    platform::Ray ray;
    std::optional<platform::RaycastHit> rayHitInfo;
    bool kliknuto1 = false;
    bool kliknuto2 = false;

    void update() override;

private:
    void began(platform::Vec2 at);
    void ended();
    void flapArea(const std::string& name);
};

}  // namespace zorvel
