/*
 * Finds the window point for a click on a named object. It takes the object's first enabled
 * collider, projects the shape's centre through the cameras from the last drawn backwards, and
 * returns the first point inside both the camera's view and the screen, or else a reason.
 */
#include "app/click_target.hpp"

#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"

namespace app {

using namespace platform;

ClickTarget clickTarget(Engine& e, const std::string& name) {
    Obj o = e.find(name);
    if (!o) {
        bool hidden = false;
        e.forEachObject([&](GameObject& g) { hidden |= g.name() == name; });
        return {std::nullopt, "\"" + name + "\" is " + (hidden ? "hidden" : "not in the scene")};
    }
    const Collider* shape = nullptr;
    for (const Collider* c : o->getAll<Collider>())
        if (c->enabled()) {
            shape = c;
            break;
        }
    if (!shape) return {std::nullopt, "\"" + name + "\" has no collision shape to click"};

    const Vec3 centre = o->transform().transformPoint(shape->center());
    const float w = static_cast<float>(e.screen().width()), h = static_cast<float>(e.screen().height());
    const auto cams = e.camerasByDepth();
    // Drawn last is seen on top.
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        const Camera& cam = **it;
        if (!cam.sees(*o)) continue;
        const Vec3 s = cam.worldToScreenPoint(centre);
        const Rect view = cam.pixelRect();
        const bool inView = s.x >= view.x && s.x < view.x + view.w && s.y >= view.y && s.y < view.y + view.h;
        const bool onScreen = s.x >= 0 && s.x < w && s.y >= 0 && s.y < h;
        // Camera pixels count y from the bottom: on a 960-pixel screen, s.y = 700 becomes window y
        // 260. A z of zero or less is not in front of the camera.
        if (inView && onScreen && s.z > 0) return {Vec2{s.x, h - s.y}, ""};
    }
    return {std::nullopt, "\"" + name + "\" is off screen: no camera shows it"};
}

}  // namespace app
