/*
 * Fits the picture to the screen's shape and ties objects to its edges. Each anchor helper adds a
 * component, gives it the camera it measures through and returns it for further setting. The
 * ceiling and floor also get a callback that works out the letterbox strip's height in world
 * units.
 */
#include "scenes/screen_fit.hpp"

#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "screen/ascpect_test.hpp"
#include "screen/edge_anchors.hpp"

namespace scenes {

using namespace platform;

void fitTallScreens(Camera& camera) {
    camera.engine().screen().letterbox = letterboxColour;
    // Controls and the host's banner keep to the 9:16 column on wider screens.
    camera.engine().screen().contentAspect = static_cast<float>(zorvel::ascpectTest::kReferenceShape);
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

namespace {

// The top and bottom anchors are set up alike: the camera, the offset from
// their edge, and whether they run yet.
template <class Anchor>
Anchor& anchorWithOffset(GameObject& o, Camera& camera, float pomeraj, bool enabled) {
    auto& a = o.add<Anchor>();
    a.GlavnaKameran = &camera;
    a.pomeraj = pomeraj;
    // Switched last, when the camera and the offset are already set.
    a.setEnabled(enabled);
    return a;
}

}  // namespace

zorvel::ZalepiGore& anchorTop(GameObject& o, Camera& camera, float pomeraj, bool enabled) {
    return anchorWithOffset<zorvel::ZalepiGore>(o, camera, pomeraj, enabled);
}

zorvel::ZalepiDole& anchorBottom(GameObject& o, Camera& camera, float pomeraj, bool enabled) {
    return anchorWithOffset<zorvel::ZalepiDole>(o, camera, pomeraj, enabled);
}

// Subtracts the screen edge's world y from the picture edge's, so the sign points back into the
// picture. On 1080 x 2400 with a centred picture 1920 high, the top gives 2160 against 2400, a
// step down, and the bottom 240 against 0, a step up.
float tallEdgeOffset(const Camera& camera, bool top) {
    const Rect view = camera.pixelRect();
    const float screenEdge = top ? static_cast<float>(camera.engine().screen().height()) : 0.0f;
    const float viewEdge = top ? view.y + view.h : view.y;
    return camera.screenToWorldPoint({0, viewEdge, 0}).y - camera.screenToWorldPoint({0, screenEdge, 0}).y;
}

void anchorCeilingAndFloor(GameObject& ceiling, GameObject& floor, Camera& camera) {
    auto& top = anchorTop(ceiling, camera, 0, false);
    auto& bottom = anchorBottom(floor, camera, 0, false);
    // The callbacks hold their own Ref and test it on each call, giving 0 when it is empty.
    // Measuring at call time lets the offset follow a resize.
    Ref<Camera> cam = &camera;
    top.pomerajZaEkran = [cam] { return cam ? tallEdgeOffset(*cam, true) : 0.0f; };
    bottom.pomerajZaEkran = [cam] { return cam ? tallEdgeOffset(*cam, false) : 0.0f; };
}

}  // namespace scenes
