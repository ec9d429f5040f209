#pragma once
// The per-object state that mirrors the scene's bodies and colliders into
// Bullet's world, and the filters the world asks about them. Shared by the
// physics sources only.

#include <algorithm>
#include <cmath>
#include <optional>

#include <btBulletDynamicsCommon.h>

#include "platform/core/object.hpp"
#include "platform/physics/access.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/shapes.hpp"

namespace platform {

namespace physics_detail {

inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat quat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

enum class Motion { Static, Kinematic, Dynamic };

// Below this a dynamic body's inverse mass blows up the solver.
inline constexpr float kMinMass = 1e-4f;

}  // namespace physics_detail
using namespace physics_detail;

struct PhysicsBodyState;

// A kinematic body's pose as Bullet reads it at the start of every step. It
// changes only when the game moves the body, so it is worked out once after
// each move, by btDefaultMotionState's own arithmetic, and handed out as is.
// Dynamic bodies carry none: Bullet would write their pose into it every
// step, and nothing reads it there (the scene takes the body's own).
struct PoseState final : btDefaultMotionState {
    explicit PoseState(const btTransform& t) : btDefaultMotionState(t) {}
    void getWorldTransform(btTransform& out) const override {
        if (stale) {
            btDefaultMotionState::getWorldTransform(pose);
            stale = false;
        }
        out = pose;
    }
    void setWorldTransform(const btTransform& t) override {
        btDefaultMotionState::setWorldTransform(t);
        stale = true;
    }

private:
    mutable btTransform pose;
    mutable bool stale = true;
};

// One Bullet object of a scene object: its solid colliders or its triggers.
// A body without colliders has none (it stays out of Bullet's world).
struct PhysicsPart {
    PhysicsBodyState* owner = nullptr;
    bool trigger = false;
    bool isBody = false;
    bool inWorld = false;
    std::vector<Collider*> colliders;  // compound child i is colliders[i]
    std::vector<ShapeKey> keys;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when isBody

    Collider* colliderAt(int i) const {
        if (colliders.empty()) return nullptr;
        return i >= 0 && static_cast<std::size_t>(i) < colliders.size() ? colliders[static_cast<std::size_t>(i)]
                                                                         : colliders.front();
    }
};

struct BodySettings {
    float mass = 1, drag = 0;
    bool gravity = true, kinematic = false, planar = true;
    friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

using Composition = std::vector<std::pair<Collider*, bool>>;  // live colliders, trigger flags

// A body without colliders meets nothing, so it stays out of Bullet's world
// and is moved here by the rules Bullet applies to a body alone: an impulse
// at once, and each step drag first, then forces and gravity, then the move
// at the new velocity; nothing along depth for a planar body. It never turns:
// nothing gives it a spin. The trail's bubbles drift so without a box to
// update, a pair to look for or a solver pass every step.
struct AloneMotion {
    Vec3 velocity;

    void impulse(Vec3 f, const BodySettings& st) {
        if (st.planar) f.z = 0;
        velocity += f * (1.0f / std::max(st.mass, kMinMass));
    }
    // The way moved in one step of `dt` under `force`.
    Vec3 step(Vec3 force, Vec3 gravity, const BodySettings& st, float dt) {
        Vec3 accel = force * (1.0f / std::max(st.mass, kMinMass));
        if (st.gravity) accel += gravity;
        if (st.planar) accel.z = 0;
        velocity = velocity * std::pow(1.0f - std::clamp(st.drag, 0.0f, 1.0f), dt) + accel * dt;
        return velocity * dt;
    }
};

struct PhysicsBodyState {
    GameObject* object = nullptr;
    std::weak_ptr<GameObject> weak;
    std::uint64_t order = 0;
    bool dirty = true;

    bool hasBody = false;
    Composition built;
    BodySettings settings;
    std::unique_ptr<PoseState> motion;  // on the body only while it is kinematic
    std::vector<std::unique_ptr<PhysicsPart>> parts;
    PhysicsPart* body = nullptr;

    // The object's world transform as last pushed in or written back.
    Vec3 lastPos;
    Quat lastRot;
    Transform::Pose pose;
    std::uint64_t lastVersion = 0;
    bool poseKnown = false;
    Vec3 pendingForce;
    bool forced = false;  // a force was added since the last step: looked at only then
    // Set in the world by us since the last step, so its box may be stale.
    bool placedSinceStep = false;
    // Steps since it was last placed; see Physics::Impl::restStill.
    int stillSteps = 0;

    // Set for a body without colliders, which stays out of Bullet's world.
    std::optional<AloneMotion> alone;

    btRigidBody* rigid() const { return body ? static_cast<btRigidBody*>(body->object.get()) : nullptr; }
    Motion motionType() const {
        if (!hasBody) return Motion::Static;
        return settings.kinematic ? Motion::Kinematic : Motion::Dynamic;
    }
    bool dynamic() const { return motionType() == Motion::Dynamic; }
};

namespace physics_detail {

inline PhysicsPart* partOf(const btCollisionObject* o) { return o ? static_cast<PhysicsPart*>(o->getUserPointer()) : nullptr; }

inline btTransform worldTransformOf(const GameObject& o) {
    return btTransform(bt(o.transform().rotation()), bt(o.transform().position()));
}

// Pairs worth a narrow phase: one side dynamic, or a trigger meeting
// something that moves. Resting statics and kinematics never meet each other.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = partOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = partOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || a->owner == b->owner) return false;
        Motion ma = a->owner->motionType(), mb = b->owner->motionType();
        if (ma == Motion::Dynamic || mb == Motion::Dynamic) return true;
        return (a->trigger || b->trigger) && (ma != Motion::Static || mb != Motion::Static);
    }
};

struct RayFilter : btCollisionWorld::ClosestRayResultCallback {
    RayFilter(const btVector3& from, const btVector3& to, bool triggers)
        : ClosestRayResultCallback(from, to), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* p = partOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return p && (hitTriggers || !p->trigger);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // Compound shapes report the child hit as the triangle index.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    bool hitTriggers;
    int child = -1;
};

struct Touch {
    std::uint64_t ka, kb;  // collider orders, ka < kb
    Collider *ca, *cb;
    PhysicsPart *pa, *pb;
    const btPersistentManifold* manifold;
    bool swapped;  // a is the manifold's body 1
};

}  // namespace physics_detail
using namespace physics_detail;

}  // namespace platform
