#pragma once
// Bullet shapes for the collider components, sized by the object's world scale.

#include <array>
#include <memory>

#include <btBulletCollisionCommon.h>

#include "platform/physics/physics.hpp"

namespace platform {

// What a built shape was made from; a change means the shape must be rebuilt.
struct ShapeKey {
    std::array<float, 10> v{};
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

ShapeKey shapeKeyOf(const Collider& c, Vec3 scale);
std::unique_ptr<btCollisionShape> makeShape(const Collider& c, Vec3 scale);
// The collider's offset inside its object, scaled like the shape.
btVector3 shapeOffset(const Collider& c, Vec3 scale);

}  // namespace platform
