// One physics step: transforms in, the simulation, transforms out, contact
// begins; and ray casts.

#include "platform/physics/world_impl.hpp"

namespace platform {

// Brings Bullet up to date with the scene's transforms.
void Physics::Impl::pushTransforms(bool withForces) {
    pruneExpired();
    flush();
    for (auto* s : ordered) {
        // Most objects stand still: their pose is composed only when it changed.
        const std::uint64_t version = s->object->transform().chainVersion();
        if (version != s->lastVersion || !s->poseKnown) push(*s, version);
        // After its own push, which may have rebuilt the body. A force
        // touches only its own body, so one pass does both.
        // One alone takes its forces in its own move.
        if (!withForces || !s->forced || s->alone) continue;
        s->forced = false;
        if (s->pendingForce == Vec3{}) continue;
        if (s->dynamic()) s->rigid()->applyCentralForce(bt(s->pendingForce));
        s->pendingForce = {};
    }
}

// One that moved since it was last pushed or written back.
void Physics::Impl::push(PhysicsBodyState& st, std::uint64_t version) {
    PhysicsBodyState* s = &st;
    s->pose = s->object->transform().world();
    s->poseKnown = true;
    s->lastVersion = version;
    // A shape changes with its scale here; its own settings mark it dirty.
    if (shapesChanged(*s, s->pose.scale)) {
        Rigidbody* rb = liveBody(*s->object);
        rebuild(*s, rb, s->built);
    }
    Vec3 pos = s->pose.position;
    Quat rot = s->pose.rotation;
    if (pos == s->lastPos && rot == s->lastRot) return;
    btTransform t(bt(rot), bt(pos));
    if (btRigidBody* b = s->rigid()) {
        b->setWorldTransform(t);
        s->motion->setWorldTransform(t);
        // A kinematic body's velocity comes from its move since the last
        // step; a dynamic one moved by game code simply jumps there.
        if (s->dynamic()) b->setInterpolationWorldTransform(t);
    }
    for (auto& p : s->parts)
        if (!p->isBody) p->object->setWorldTransform(t);
    s->placedSinceStep = true;
    s->lastPos = pos;
    s->lastRot = rot;
}

void Physics::Impl::pullTransforms(float dt) {
    for (auto* s : ordered) {
        s->stillSteps = s->placedSinceStep ? 0 : s->stillSteps + 1;
        s->placedSinceStep = false;  // the step has just brought every box up to date
        if (!s->dynamic()) continue;
        if (s->alone) {
            moveAlone(*s, dt);
            continue;
        }
        Transform& tr = s->object->transform();
        const btTransform& t = s->rigid()->getWorldTransform();
        tr.setPosition(vec(t.getOrigin()));
        if (!s->settings.planar) tr.setRotation(quat(t.getRotation()));
        s->pose = tr.world();
        s->lastPos = s->pose.position;
        s->lastRot = s->pose.rotation;
        s->lastVersion = tr.chainVersion();  // our own write is not a move
    }
}

// Most of a scene stands still: walls, the obstacles between slides, coins.
// Bullet would still redo each one's box and, for a kinematic body, its
// velocity every step. One still step after a move has left both as they
// stay (the velocity then is that of standing still), so from the next step
// on the object sleeps, and Bullet passes it over; placing it wakes it.
// Dynamic bodies never sleep, so every pair that matters still meets.
void Physics::Impl::restStill() {
    for (auto* s : ordered) {
        // Settled long ago: already asleep. (A rebuild starts the count again.)
        if (!s->placedSinceStep && s->stillSteps >= 2) continue;
        const bool rest = s->stillSteps >= 1 && !s->placedSinceStep;
        for (auto& p : s->parts) {
            // Dynamic bodies stay awake; triggers riding on one may rest.
            if (p->isBody && s->dynamic()) continue;
            btCollisionObject& o = *p->object;
            const int awake = p->isBody ? DISABLE_DEACTIVATION : ACTIVE_TAG;
            const int want = rest ? ISLAND_SLEEPING : awake;
            if (o.getActivationState() != want) o.forceActivationState(want);
        }
    }
}

// A dynamic body that meets nothing takes its gathered forces in its own move.
void Physics::Impl::moveAlone(PhysicsBodyState& s, float dt) {
    const Vec3 force = s.forced ? s.pendingForce : Vec3{};
    s.pendingForce = {};
    s.forced = false;
    const Vec3 moved = s.alone->step(force, gravity, s.settings, dt);
    Transform& tr = s.object->transform();
    tr.setPosition(s.pose.position + moved);
    s.pose = tr.world();
    s.lastPos = s.pose.position;
    s.lastVersion = tr.chainVersion();  // our own write is not a move
}

std::vector<Physics::BeganPair> Physics::Impl::step(float dt) {
    pushTransforms(true);
    restStill();
    world.stepSimulation(dt, 0);
    pullTransforms(dt);
    return began();
}

std::vector<Physics::BeganPair> Physics::Impl::began() {
    touches.clear();
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() <= 0) continue;
        PhysicsPart* pa = partOf(m->getBody0());
        PhysicsPart* pb = partOf(m->getBody1());
        if (!pa || !pb) continue;
        const btManifoldPoint& pt = m->getContactPoint(0);
        Touch t{0, 0, pa->colliderAt(pt.m_index0), pb->colliderAt(pt.m_index1), pa, pb, m, false};
        t.ka = PhysicsAccess::order(*t.ca);
        t.kb = PhysicsAccess::order(*t.cb);
        if (t.ka > t.kb) {
            std::swap(t.ka, t.kb);
            std::swap(t.ca, t.cb);
            std::swap(t.pa, t.pb);
            t.swapped = true;
        }
        touches.push_back(t);
    }
    auto key = [](const Touch& t) { return std::pair(t.ka, t.kb); };
    std::sort(touches.begin(), touches.end(), [&](const Touch& x, const Touch& y) { return key(x) < key(y); });
    touches.erase(std::unique(touches.begin(), touches.end(),
                              [&](const Touch& x, const Touch& y) { return key(x) == key(y); }),
                  touches.end());

    std::vector<BeganPair> out;
    std::size_t j = 0;
    currentKeys.clear();
    for (const Touch& t : touches) {
        currentKeys.push_back(key(t));
        while (j < previous.size() && previous[j] < key(t)) ++j;
        if (j < previous.size() && previous[j] == key(t)) continue;
        auto oa = t.pa->owner->weak.lock();
        auto ob = t.pb->owner->weak.lock();
        if (!oa || !ob) continue;
        BeganPair p;
        p.a = Obj(oa);
        p.b = Obj(ob);
        p.colliderA = t.ca;
        p.colliderB = t.cb;
        p.trigger = t.pa->trigger || t.pb->trigger;
        btVector3 point(0, 0, 0), normal(0, 0, 0);
        int c = t.manifold->getNumContacts();
        for (int k = 0; k < c; ++k) {
            const btManifoldPoint& mp = t.manifold->getContactPoint(k);
            point += (mp.getPositionWorldOnA() + mp.getPositionWorldOnB()) * btScalar(0.5);
            normal += mp.m_normalWorldOnB;
        }
        point /= btScalar(c);
        // Bullet's normal points from body 1 to body 0.
        if (normal.length2() > 0) normal.normalize();
        p.point = vec(point);
        p.normal = vec(t.swapped ? normal : -normal);
        out.push_back(std::move(p));
    }
    previous.swap(currentKeys);
    return out;
}

// A ray between steps needs current boxes, but only two kinds can be stale:
// what we placed since the step, and dynamic bodies, which the step moved
// after it computed their boxes. The rest are left alone, and those updated
// go in the world's own order, as its full update would take them.
void Physics::Impl::updateStaleAabbs() {
    const btCollisionObjectArray& all = world.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        btCollisionObject* o = all[i];
        const PhysicsPart* p = partOf(o);
        if (!p || p->owner->placedSinceStep || p->owner->dynamic()) world.updateSingleAabb(o);
    }
}

std::optional<RaycastHit> Physics::Impl::raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers) {
    Vec3 dir = direction.normalized();
    if (dir == Vec3{} || !(maxDistance > 0)) return std::nullopt;
    float reach = std::min(maxDistance, 1e6f);
    pushTransforms(false);
    updateStaleAabbs();
    btVector3 from = bt(origin), to = bt(origin + dir * reach);
    RayFilter cb(from, to, hitTriggers);
    world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    PhysicsPart* p = partOf(cb.m_collisionObject);
    if (!p) return std::nullopt;
    auto o = p->owner->weak.lock();
    if (!o) return std::nullopt;
    RaycastHit hit;
    hit.object = Obj(o);
    hit.collider = p->colliderAt(cb.child);
    hit.point = vec(cb.m_hitPointWorld);
    hit.distance = cb.m_closestHitFraction * reach;
    return hit;
}

}  // namespace platform
