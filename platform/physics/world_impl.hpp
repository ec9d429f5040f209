#pragma once
// The Bullet world behind Physics: it builds, configures and removes the
// Bullet objects of the scene's bodies and colliders. Shared by the physics
// sources only.

#include <map>

#include "platform/physics/body_state.hpp"

namespace platform {

// A handful of bodies touch at once: Bullet's default pools of 4096 took
// longer to set up than a game's first second. Past these it allocates as it goes.
inline btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

struct Physics::Impl {
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    Vec3 gravity{0, -9.81f, 0};

    std::map<const GameObject*, std::unique_ptr<PhysicsBodyState>> states;
    std::vector<PhysicsBodyState*> ordered;  // by first registration
    std::uint64_t nextOrder = 1, nextColliderOrder = 1;
    bool anyDirty = false;

    // Reused every step so a step allocates nothing once warm.
    std::vector<Touch> touches;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> previous, currentKeys;

    Impl() {
        world.setGravity(bt(gravity));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Boxes of resting objects are left alone; restStill says which rest.
        world.setForceUpdateAllAabbs(false);
    }
    ~Impl() {
        for (auto* s : ordered) removeParts(*s);
    }

    PhysicsBodyState* find(const GameObject& o) const {
        auto it = states.find(&o);
        return it == states.end() ? nullptr : it->second.get();
    }

    // Straight over the components: a bubble made many times a second asks both.
    static Rigidbody* liveBody(const GameObject& o) {
        for (auto& c : o.components())
            if (auto* rb = componentAs<Rigidbody>(*c); rb && PhysicsAccess::on(*rb)) return rb;
        return nullptr;
    }
    static Composition compositionOf(const GameObject& o) {
        Composition c;
        for (auto& comp : o.components()) {
            // A collider has no role of its own: those with one (behaviours,
            // renderers, bodies) need no cast to be passed over.
            if (comp->role() != kPlainRole) continue;
            if (auto* col = dynamic_cast<Collider*>(comp.get()); col && PhysicsAccess::on(*col))
                c.emplace_back(col, col->isTrigger());
        }
        return c;
    }
    static BodySettings settingsOf(const Rigidbody& rb) {
        return {rb.mass(), rb.drag(), rb.useGravity(), rb.isKinematic(), rb.planar()};
    }

    void refresh(GameObject& o) {
        PhysicsBodyState* s = find(o);
        if (!s) {
            if (!liveBody(o) && compositionOf(o).empty()) return;
            auto owned = std::make_unique<PhysicsBodyState>();
            s = owned.get();
            s->object = &o;
            s->weak = o.weak_from_this();
            s->order = nextOrder++;
            states.emplace(&o, std::move(owned));
            ordered.push_back(s);
        }
        s->dirty = true;
        anyDirty = true;
    }

    void eraseState(PhysicsBodyState* s) {
        removeParts(*s);
        ordered.erase(std::find(ordered.begin(), ordered.end(), s));
        states.erase(s->object);
    }

    void remove(const GameObject& o) {
        if (auto* s = find(o)) eraseState(s);
    }

    // Applies pending composition and setting changes.
    void flush() {
        if (!anyDirty) return;
        anyDirty = false;
        for (std::size_t i = 0; i < ordered.size();) {
            PhysicsBodyState* s = ordered[i];
            if (s->dirty && !update(*s)) {
                eraseState(s);
                continue;
            }
            ++i;
        }
    }

    // False when the object no longer has anything for the physics.
    bool update(PhysicsBodyState& s) {
        s.dirty = false;
        if (s.weak.expired()) return false;
        Rigidbody* rb = liveBody(*s.object);
        Composition comp = compositionOf(*s.object);
        if (!rb && comp.empty()) return false;
        if ((rb != nullptr) != s.hasBody || comp != s.built) {
            rebuild(s, rb, std::move(comp));
        } else if (shapesChanged(s, s.object->transform().lossyScale())) {
            rebuild(s, rb, std::move(comp));
        } else if (rb && settingsOf(*rb) != s.settings) {
            bool flip = rb->isKinematic() != s.settings.kinematic;
            s.settings = settingsOf(*rb);
            if (s.alone) {
                if (flip) s.alone->velocity = {};  // as a flipped body: from rest
            } else {
                configureBody(s, flip);
            }
        }
        return true;
    }

    void removeFromWorld(PhysicsPart& p) {
        if (!p.inWorld) return;
        if (p.isBody)
            world.removeRigidBody(static_cast<btRigidBody*>(p.object.get()));
        else
            world.removeCollisionObject(p.object.get());
        p.inWorld = false;
    }

    void removeParts(PhysicsBodyState& s) {
        for (auto& p : s.parts) removeFromWorld(*p);
        s.parts.clear();
        s.body = nullptr;
        s.motion.reset();
    }

    std::unique_ptr<PhysicsPart> makePart(PhysicsBodyState& s, const std::vector<Collider*>& cols, bool trigger,
                                          Vec3 scale) {
        auto p = std::make_unique<PhysicsPart>();
        p->owner = &s;
        p->trigger = trigger;
        p->colliders = cols;
        for (Collider* c : cols) {
            if (PhysicsAccess::order(*c) == 0) PhysicsAccess::order(*c) = nextColliderOrder++;
            p->keys.push_back(shapeKeyOf(*c, scale));
        }
        if (cols.size() == 1 && cols[0]->center() == Vec3{}) {
            p->shape = makeShape(*cols[0], scale);
        } else {
            auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(cols.size()));
            for (Collider* c : cols) {
                p->children.push_back(makeShape(*c, scale));
                btTransform local(btQuaternion::getIdentity(), shapeOffset(*c, scale));
                compound->addChildShape(local, p->children.back().get());
            }
            p->shape = std::move(compound);
        }
        return p;
    }

    static void setMaterial(btCollisionObject& o, const PhysicsPart& p) {
        if (p.colliders.empty()) return;
        o.setFriction(p.colliders.front()->friction());
        o.setRestitution(p.colliders.front()->restitution());
    }

    void addStatic(PhysicsBodyState& s, std::unique_ptr<PhysicsPart> p, const btTransform& t) {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(p->shape.get());
        obj->setWorldTransform(t);
        obj->setUserPointer(p.get());
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (p->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        obj->setCollisionFlags(flags);
        setMaterial(*obj, *p);
        p->object = std::move(obj);
        world.addCollisionObject(p->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        p->inWorld = true;
        s.parts.push_back(std::move(p));
    }

    void rebuild(PhysicsBodyState& s, Rigidbody* rb, Composition comp) {
        btVector3 linear(0, 0, 0), angular(0, 0, 0);
        bool keepVelocity = false;
        if (auto* b = s.rigid(); b && s.dynamic()) {
            linear = b->getLinearVelocity();
            angular = b->getAngularVelocity();
            keepVelocity = true;
        } else if (s.alone && s.dynamic()) {
            linear = bt(s.alone->velocity);
            keepVelocity = true;
        }
        removeParts(s);
        s.hasBody = rb != nullptr;
        s.built = std::move(comp);
        s.alone.reset();
        if (rb) s.settings = settingsOf(*rb);

        if (rb && s.built.empty()) {
            s.alone.emplace();
            if (keepVelocity && s.dynamic()) s.alone->velocity = vec(linear);
        } else {
            addParts(s, rb);
            if (keepVelocity && s.dynamic()) {
                s.rigid()->setLinearVelocity(linear);
                if (!s.settings.planar) s.rigid()->setAngularVelocity(angular);
            }
        }
        s.lastPos = s.object->transform().position();
        s.lastRot = s.object->transform().rotation();
        s.stillSteps = 0;
    }

    // The Bullet objects of a state with colliders: a body with its solids (or
    // its triggers, when it has only those), and static objects for the rest.
    void addParts(PhysicsBodyState& s, Rigidbody* rb) {
        const GameObject& o = *s.object;
        Vec3 scale = o.transform().lossyScale();
        btTransform t = worldTransformOf(o);
        std::vector<Collider*> solids, triggers;
        for (auto& [c, trig] : s.built) (trig ? triggers : solids).push_back(c);

        if (rb) {
            bool bodyIsTrigger = solids.empty() && !triggers.empty();
            auto p = makePart(s, bodyIsTrigger ? triggers : solids, bodyIsTrigger, scale);
            p->isBody = true;
            s.motion = std::make_unique<PoseState>(t);
            btRigidBody::btRigidBodyConstructionInfo info(0, s.motion.get(), p->shape.get(), btVector3(0, 0, 0));
            auto body = std::make_unique<btRigidBody>(info);
            if (!s.settings.kinematic) body->setMotionState(nullptr);  // its start pose is taken
            body->setUserPointer(p.get());
            if (bodyIsTrigger)
                body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            setMaterial(*body, *p);
            p->object = std::move(body);
            s.body = p.get();
            s.parts.push_back(std::move(p));
            configureBody(s, false);
            // Triggers riding on a solid body follow it like static colliders.
            if (!bodyIsTrigger && !triggers.empty()) addStatic(s, makePart(s, triggers, true, scale), t);
        } else {
            if (!solids.empty()) addStatic(s, makePart(s, solids, false, scale), t);
            if (!triggers.empty()) addStatic(s, makePart(s, triggers, true, scale), t);
        }
    }

    // Puts the body in the world with its current settings. Bullet needs the
    // body out of the world while its mass and flags change.
    void configureBody(PhysicsBodyState& s, bool flipped) {
        btRigidBody* b = s.rigid();
        const BodySettings& st = s.settings;
        removeFromWorld(*s.body);
        int flags = b->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (st.kinematic) {
            b->setMassProps(0, btVector3(0, 0, 0));  // sets the static flag; replaced below
            b->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            b->setCollisionFlags(flags);
            float m = std::max(st.mass, kMinMass);
            btVector3 inertia(0, 0, 0);
            b->getCollisionShape()->calculateLocalInertia(m, inertia);
            b->setMassProps(m, inertia);
            b->updateInertiaTensor();
        }
        b->setLinearFactor(st.planar ? btVector3(1, 1, 0) : btVector3(1, 1, 1));
        b->setAngularFactor(st.planar ? btVector3(0, 0, 0) : btVector3(1, 1, 1));
        // A planar body does not turn, so Bullet's gyroscopic term, worked out
        // for every body every step, has nothing to do on it.
        if (st.planar) b->setAngularVelocity(btVector3(0, 0, 0));
        b->setDamping(std::clamp(st.drag, 0.0f, 1.0f), 0);
        if (flipped) {
            // Attaching reads the state's pose into the body: overwritten just below.
            b->setMotionState(st.kinematic ? s.motion.get() : nullptr);
            btTransform t = worldTransformOf(*s.object);
            b->setWorldTransform(t);
            b->setInterpolationWorldTransform(t);
            s.motion->setWorldTransform(t);
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            b->setInterpolationLinearVelocity(btVector3(0, 0, 0));
            b->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        }
        b->forceActivationState(DISABLE_DEACTIVATION);
        s.stillSteps = 0;
        int bodyFlags = b->getFlags() & ~(BT_DISABLE_WORLD_GRAVITY | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        if (!st.gravity) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
        if (!st.planar) bodyFlags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        b->setFlags(bodyFlags);
        world.addRigidBody(b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        s.body->inWorld = true;
        // The world overwrites per-body gravity on add.
        b->setGravity(st.gravity && !st.kinematic ? bt(gravity) : btVector3(0, 0, 0));
        if (flipped) {
            // Their pairs were filtered for the old motion type.
            for (auto& p : s.parts)
                if (!p->isBody && p->inWorld) {
                    world.removeCollisionObject(p->object.get());
                    world.addCollisionObject(p->object.get(), btBroadphaseProxy::DefaultFilter,
                                             btBroadphaseProxy::AllFilter);
                }
        }
    }

    void pruneExpired() {
        for (std::size_t i = 0; i < ordered.size();) {
            if (ordered[i]->weak.expired()) {
                eraseState(ordered[i]);
                continue;
            }
            ++i;
        }
    }

    bool shapesChanged(const PhysicsBodyState& s, Vec3 scale) const {
        for (auto& p : s.parts)
            for (std::size_t i = 0; i < p->colliders.size(); ++i)
                if (!(p->keys[i] == shapeKeyOf(*p->colliders[i], scale))) return true;
        return false;
    }

    // Brings Bullet up to date with the scene's transforms; before a step,
    // the forces gathered since the last one go on too.
    void pushTransforms(bool withForces);
    void push(PhysicsBodyState& s, std::uint64_t version);

    void pullTransforms(float dt);

    void restStill();

    void moveAlone(PhysicsBodyState& s, float dt);

    std::vector<BeganPair> step(float dt);

    std::vector<BeganPair> began();

    void updateStaleAabbs();

    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers);
};

}  // namespace platform
