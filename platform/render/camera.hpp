#pragma once
// Orthographic cameras. A camera looks along +z from its object's position;
// orthographicSize is half the height of the view in world units. Cameras
// draw in order of `depth` (lower first) into their viewport rectangle.

#include <cstdint>

#include "platform/core/fields.hpp"
#include "platform/core/object.hpp"

namespace platform {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

class Camera : public Component {
public:
    using RoleClass = Camera;
    static RoleId roleId();
    Camera() : Component(roleId()) {}
    std::string_view typeName() const override { return "Camera"; }
    void describeFields(FieldWriter& w) const override;

    float orthographicSize = 5.0f;
    Rect rect{0, 0, 1, 1};  // viewport, in fractions of the screen
    Color backgroundColor = Color::hex(0x1b3a5c);
    bool clearWithBackground = true;  // false: draw over what earlier cameras drew
    float depth = 0;
    std::uint32_t cullingMask = 0xffffffffu;  // bit n: objects on layer n are drawn
    float nearClip = 0.3f, farClip = 1000.0f;

    // Viewport in screen pixels (origin bottom-left).
    Rect pixelRect() const;
    float aspect() const;
    // Screen pixel point (origin bottom-left) to world; z is the distance in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Ray screenPointToRay(Vec2 screen) const;
    bool sees(const GameObject& o) const { return (cullingMask >> (o.layer() & 31)) & 1u; }
};

}  // namespace platform
