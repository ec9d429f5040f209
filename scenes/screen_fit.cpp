#include "scenes/screen_fit.hpp"

#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "screen/ascpect_test.hpp"
#include "screen/edge_anchors.hpp"

namespace scenes {

using namespace platform;

void fitTallScreens(Camera& camera) {
    camera.engine().screen().letterbox = letterboxColour;
    camera.gameObject().add<zorvel::ascpectTest>();
}

zorvel::ZalepiLevo& anchorLeft(GameObject& o, Camera& camera) {
    auto& a = o.add<zorvel::ZalepiLevo>();
    a.GlavnaKamera = &camera;
    return a;
}

zorvel::ZalepiDesno& anchorRight(GameObject& o, Camera& camera) {
    auto& a = o.add<zorvel::ZalepiDesno>();
    a.GlavnaKameran = &camera;
    return a;
}

zorvel::ZalepiGore& anchorTop(GameObject& o, Camera& camera, float pomeraj, bool enabled) {
    auto& a = o.add<zorvel::ZalepiGore>();
    a.GlavnaKameran = &camera;
    a.pomeraj = pomeraj;
    a.setEnabled(enabled);
    return a;
}

zorvel::ZalepiDole& anchorBottom(GameObject& o, Camera& camera, float pomeraj, bool enabled) {
    auto& a = o.add<zorvel::ZalepiDole>();
    a.GlavnaKameran = &camera;
    a.pomeraj = pomeraj;
    a.setEnabled(enabled);
    return a;
}

void anchorCeilingAndFloor(GameObject& ceiling, GameObject& floor, Camera& camera) {
    anchorTop(ceiling, camera, -kTallEdgeOffset, false);
    anchorBottom(floor, camera, kTallEdgeOffset, false);
}

}  // namespace scenes
