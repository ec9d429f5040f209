// Orthographic camera maths: viewport pixels <-> world, looking along +z.

#include "platform/render/camera.hpp"

#include <algorithm>

#include "platform/core/scene_owner.hpp"
#include "platform/core/screen.hpp"

namespace platform {

RoleId Camera::roleId() {
    // Claimed on the first call and kept in a static, so later calls return the same id.
    static const RoleId id = claimRoleId("Camera");
    return id;
}

namespace {

FieldValue rectField(Rect r) { return FieldValue::listOf({toField(r.x), toField(r.y), toField(r.w), toField(r.h)}); }

}  // namespace

void Camera::describeFields(FieldWriter& w) const {
    w.add("orthographicSize", toField(orthographicSize));
    w.add("rect", rectField(rect));
    w.add("backgroundColor", toField(backgroundColor));
    w.add("clearWithBackground", toField(clearWithBackground));
    w.add("depth", toField(depth));
    w.add("cullingMask", toField(cullingMask));
    w.add("nearClip", toField(nearClip));
    w.add("farClip", toField(farClip));
}

Rect Camera::pixelRect() const {
    const Screen& s = sceneOwner().screen();
    // The part of the viewport that lies off screen is cut away.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), x1 = std::clamp(rect.x + rect.w, 0.0f, 1.0f);
    float y0 = std::clamp(rect.y, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.h, 0.0f, 1.0f);
    float w = static_cast<float>(s.width()), h = static_cast<float>(s.height());
    // Both edges are clamped before the size is taken, so a viewport wholly off screen comes out
    // with size 0. With x 0.75 and w 0.5 on a screen 800 wide, the edges are 0.75 and 1, giving x
    // 600 and width 200.
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
    Rect p = pixelRect();
    // A viewport with no height would divide by zero, so it counts as square.
    return p.h > 0 ? p.w / p.h : 1.0f;
}

// The pixel becomes a 0 to 1 fraction of the cut viewport, then an offset of -1 to 1 half extents
// from the eye. With size 5 and an 800 x 600 viewport at 0,0, halfW is about 6.67, so pixel x 800
// lands at eye.x + 6.67.
Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Rect p = pixelRect();
    Vec3 eye = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    float u = p.w > 0 ? (screen.x - p.x) / p.w : 0.5f;
    float v = p.h > 0 ? (screen.y - p.y) / p.h : 0.5f;
    return {eye.x + (2 * u - 1) * halfW, eye.y + (2 * v - 1) * halfH, eye.z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Rect p = pixelRect();
    Vec3 eye = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // halfW is 0 when the size is 0 or the viewport has no width; the point then maps to the
    // middle.
    float u = halfW != 0 ? ((world.x - eye.x) / halfW + 1) * 0.5f : 0.5f;
    float v = halfH != 0 ? ((world.y - eye.y) / halfH + 1) * 0.5f : 0.5f;
    return {p.x + u * p.w, p.y + v * p.h, world.z - eye.z};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    // Starts at nearClip in front of the eye, so whatever is closer lies behind the ray's origin.
    Vec3 start = screenToWorldPoint({screen.x, screen.y, nearClip});
    return {start, {0, 0, 1}};
}

}  // namespace platform
