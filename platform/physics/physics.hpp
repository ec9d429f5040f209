#pragma once
// Rigid bodies, colliders, contacts and ray casts, served by Bullet.
//
// Rules:
// - Play happens in the x-y plane: bodies are held to z and do not turn unless
//   `planar` is switched off (trail bubbles drift along depth).
// - A collider without a Rigidbody on its object is static. A kinematic body
//   follows its object's transform (set by code or animation) at each step and
//   is not moved by forces; the switch can flip at run time.
// - Fixed step (Time::fixedDeltaTime, 0.02 s), decoupled from the frame rate.
// - After each step, pairs that began touching report onCollisionEnter (solid
//   pairs) or onTriggerEnter (a trigger is involved) to every behaviour on
//   both objects. A switched-off collider neither collides nor reports.
// - ForceMode::Force acts during the next step only; Impulse changes the
//   velocity at once (by impulse / mass).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/handles.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace platform {

enum class ForceMode { Force, Impulse };

class Collider;

struct Contact {
    Obj other;
    Collider* otherCollider = nullptr;
    Vec3 point;
    Vec3 normal;
    const std::string& otherName() const;
    const std::string& otherTag() const;
};

struct RaycastHit {
    Obj object;
    Collider* collider = nullptr;
    Vec3 point;
    float distance = 0;
};

struct PhysicsBodyState;  // backend data for one object
struct PhysicsAccess;     // lets the backend read the components' switches

class Rigidbody : public Component {
public:
    using RoleClass = Rigidbody;
    static RoleId roleId();
    Rigidbody() : Component(roleId()) {}
    std::string_view typeName() const override { return "Rigidbody"; }
    void describeFields(FieldWriter&) const override;

    float mass() const { return mass_; }
    void setMass(float m);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool g);
    float drag() const { return drag_; }
    void setDrag(float d);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool k);
    // Locks motion to the x-y plane and rotation entirely (default on).
    bool planar() const { return planar_; }
    void setPlanar(bool p);

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    void addForce(Vec3 f, ForceMode mode = ForceMode::Force);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend struct PhysicsAccess;
    float mass_ = 1, drag_ = 0;
    bool useGravity_ = true, kinematic_ = false, planar_ = true;
    bool on_ = false;  // between onEnable and onDisable
};

class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Capsule };
    virtual Shape shape() const = 0;
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool t);
    // Shape settings go through setters, so the physics rebuilds a shape only
    // when one changed instead of comparing every collider at every step.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    // Bounce and sliding; the playfield wants neither by default.
    float friction() const { return friction_; }
    void setFriction(float f);
    float restitution() const { return restitution_; }
    void setRestitution(float r);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    // Tells the physics that the shape changed.
    void shapeChanged();
    Vec3 center_{};
    bool trigger_ = false;
    float friction_ = 0, restitution_ = 0;

private:
    friend struct PhysicsAccess;
    bool on_ = false;          // between onEnable and onDisable
    std::uint64_t order_ = 0;  // first registration, orders reports
};

class BoxCollider : public Collider {
public:
    Shape shape() const override { return Shape::Box; }
    std::string_view typeName() const override { return "BoxCollider"; }
    void describeFields(FieldWriter&) const override;
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);

private:
    Vec3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    Shape shape() const override { return Shape::Sphere; }
    std::string_view typeName() const override { return "SphereCollider"; }
    void describeFields(FieldWriter&) const override;
    float radius() const { return radius_; }
    void setRadius(float r);

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    Shape shape() const override { return Shape::Capsule; }
    std::string_view typeName() const override { return "CapsuleCollider"; }
    void describeFields(FieldWriter&) const override;
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }  // end to end, caps included
    void setHeight(float h);
    int direction() const { return direction_; }  // axis: 0 x, 1 y, 2 z
    void setDirection(int axis);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

class Physics {
public:
    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    // Nearest collider met within maxDistance along the ray (direction need not be unit).
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers = true) const;

    // Engine side ------------------------------------------------------------
    // Pushes kinematic transforms, steps dt, pulls dynamic transforms back and
    // calls `report` once for every contact or trigger pair that began.
    struct BeganPair {
        Obj a, b;
        Collider* colliderA = nullptr;
        Collider* colliderB = nullptr;
        bool trigger = false;
        Vec3 point, normal;  // normal points from a to b
    };
    std::vector<BeganPair> step(float dt);

    // Called by the components when they come and go or change.
    void refresh(GameObject& object);
    void remove(GameObject& object);
    Vec3 velocityOf(const GameObject& object) const;
    void setVelocityOf(GameObject& object, Vec3 v);
    void addForceTo(GameObject& object, Vec3 f, ForceMode mode);
    // Objects the physics holds: those with a body or a collider switched on.
    std::size_t bodyCount() const;
    // With no body left, a fresh Bullet world: its pair order then depends on
    // the bodies made from here on alone, as in a new process. False when bodies remain.
    bool restartIfEmpty();
    // Each object the physics holds, in the order they first came: far fewer
    // than the scene's objects, for what must look at every body each frame.
    void forEachHeld(void (*visit)(void* context, const GameObject& object), void* context) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
