#pragma once
// The tutorial, dialogs 7 and 8 (the Thai layout): shown at the first Start
// of an installation. A press on its panel (a name containing "Tutorijal")
// hides it and starts the round as Start does; a tap elsewhere does nothing.
// No back action.

#include "platform/core/behaviour.hpp"
#include "platform/render/camera.hpp"

namespace zorvel {

class TutorijalSkripta : public platform::Script<TutorijalSkripta> {
public:
    static constexpr const char* kClass = "TutorijalSkripta";
    static void reflect(platform::Reflect<TutorijalSkripta>& r);
    // After the fish, so the tap that starts the round is not also its first flap.
    static constexpr int kExecutionOrder = 10;

    platform::Ref<platform::Camera> kamera;  // set with the scene: the main camera

    void update() override;
};

}  // namespace zorvel
