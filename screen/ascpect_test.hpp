#pragma once
// The tall-screen test on a camera. A screen narrower than 0.55 : 1 gets the
// camera's picture as an exact 9:16 band across its full width, centred, with
// empty strips above and below; the outcome is published as `iphoneX`.
//
// It acts when its camera's object is created, and again whenever the
// screen's pixel size changes (a desktop window), as if created at the new
// size. It runs before other behaviours on a resize, so anchors that find
// the screen's edges through this camera see the new band.

#include <optional>

#include "foundation/shared_flags.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/render/camera.hpp"

namespace zorvel {

// The viewport of the 9:16 band on a tall screen of w x h pixels, in
// fractions of the screen; none when the screen is not tall.
std::optional<platform::Rect> tallScreenBand(int width, int height);

class ascpectTest : public platform::Script<ascpectTest>, public flags::ascpectTest {
public:
    static constexpr const char* kClass = "ascpectTest";
    static constexpr int kExecutionOrder = -1000;
    static void reflect(platform::Reflect<ascpectTest>& r);

    static constexpr double kTallThreshold = 0.55;    // width / height
    static constexpr double kReferenceShape = 0.5625;  // 9 / 16

    void awake() override;
    void onScreenResize() override;

private:
    void fit(bool announce);

    bool acted_ = false;
    bool tall_ = false;
    platform::Rect sceneRect_;  // the viewport the scene gave the camera
};

}  // namespace zorvel
