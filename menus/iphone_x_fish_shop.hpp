#pragma once
// On the fish selection's scrolling camera: on tall screens the roster keeps
// its place and its scale inside the 9:16 band, as the playfield does, so it
// shows the same whole rows, clear of Back and the coins, on every shape.
// It fits the camera when it first runs and again on every resize.

#include "platform/core/behaviour.hpp"
#include "platform/render/camera.hpp"

namespace zorvel {

class IphoneXFishShop : public platform::Script<IphoneXFishShop> {
public:
    static constexpr const char* kClass = "IphoneXFishShop";
    void start() override;
    void onScreenResize() override;

private:
    void fit();
    bool started_ = false;
    platform::Rect scenePogled_;  // the viewport the scene gave, for a 9:16 screen
};

}  // namespace zorvel
