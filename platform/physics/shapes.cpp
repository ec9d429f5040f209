/*
 * Turns a collider and its object's scale into a Bullet shape, an offset and a key that tells when
 * the shape is out of date. makePart stores the key beside the shape; shapesChanged computes a
 * fresh one, and a difference makes update rebuild the parts. A setting that affects a built part
 * must therefore go into the key too.
 */
#include "platform/physics/shapes.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

float axis(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

}  // namespace

ShapeKey shapeKeyOf(const Collider& c, Vec3 scale) {
    ShapeKey k;
    Vec3 ctr = c.center();
    k.v[0] = scale.x, k.v[1] = scale.y, k.v[2] = scale.z;
    k.v[3] = ctr.x, k.v[4] = ctr.y, k.v[5] = ctr.z;
    // Checked every step: the collider tells its shape, no cast searches for it.
    switch (c.shape()) {
        case Collider::Shape::Box: {
            auto& b = static_cast<const BoxCollider&>(c);
            k.v[6] = b.size().x, k.v[7] = b.size().y, k.v[8] = b.size().z;
            break;
        }
        case Collider::Shape::Sphere: k.v[6] = static_cast<const SphereCollider&>(c).radius(); break;
        case Collider::Shape::Capsule: {
            auto& p = static_cast<const CapsuleCollider&>(c);
            k.v[6] = p.radius(), k.v[7] = p.height(), k.v[8] = static_cast<float>(p.direction());
            break;
        }
    }
    // Material is no part of the shape, but setMaterial runs only while parts are built, so a
    // change has to force a rebuild. Friction 0.5 with restitution 0.25 gives 500.25.
    k.v[9] = c.friction() * 1000.0f + c.restitution();
    return k;
}

std::unique_ptr<btCollisionShape> makeShape(const Collider& c, Vec3 scale) {
    Vec3 s = absolute(scale);
    if (auto* b = dynamic_cast<const BoxCollider*>(&c)) {
        Vec3 half = absolute(scaled(b->size(), s)) * 0.5f;
        auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
        // The default margin sits inside the box; a thinner box than that would turn inside out.
        float thinnest = std::min({half.x, half.y, half.z});
        if (thinnest < box->getMargin()) box->setMargin(std::max(thinnest, 0.0f));
        return box;
    }
    if (auto* sp = dynamic_cast<const SphereCollider*>(&c))
        return std::make_unique<btSphereShape>(std::fabs(sp->radius()) * std::max({s.x, s.y, s.z}));
    if (auto* cp = dynamic_cast<const CapsuleCollider*>(&c)) {
        int dir = std::clamp(cp->direction(), 0, 2);
        float across = 0;
        for (int i = 0; i < 3; ++i)
            if (i != dir) across = std::max(across, axis(s, i));
        float r = std::fabs(cp->radius()) * across;
        // Bullet wants the length between the cap centres, while height includes the caps. Radius
        // 0.5 and height 2 along y at scale (2, 3, 1) give r = 1 and straight = 4; a height too
        // short for its caps gives 0, a ball.
        float straight = std::max(0.0f, std::fabs(cp->height()) * axis(s, dir) - 2 * r);
        if (dir == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
        if (dir == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
        return std::make_unique<btCapsuleShape>(r, straight);
    }
    // Unknown collider kinds collide as a point-sized sphere.
    return std::make_unique<btSphereShape>(0.001f);
}

// The sign of the scale is kept here, unlike in makeShape, so a mirrored object has its collider
// on the mirrored side.
btVector3 shapeOffset(const Collider& c, Vec3 scale) {
    Vec3 o = scaled(c.center(), scale);
    return {o.x, o.y, o.z};
}

}  // namespace platform
