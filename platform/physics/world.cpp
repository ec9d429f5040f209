// Physics: the public face of the Bullet world.

#include "platform/physics/world_impl.hpp"

namespace platform {

// Puts the public calls on top of Impl, which holds the Bullet world and the state of each object.
// Changes to components can be pending, so the calls that read or change a body's motion flush
// before they look up its state. That motion then lives either in AloneMotion, for a body without
// colliders, or in its btRigidBody.
Physics::Physics() : impl_(std::make_unique<Impl>()) {}
Physics::~Physics() = default;

void Physics::forEachHeld(void (*visit)(void*, const GameObject&), void* context) const {
    // Pending changes first: a body's velocity read during the walk would apply them mid-walk.
    impl_->flush();
    const auto& held = impl_->ordered;
    // Entries whose object has already gone are skipped.
    for (std::size_t i = 0; i < held.size(); ++i)
        if (held[i]->object && !held[i]->weak.expired()) visit(context, *held[i]->object);
}

bool Physics::restartIfEmpty() {
    if (!impl_->states.empty()) return false;
    // Saved before the reset, since the gravity goes away with the old Impl.
    const Vec3 g = impl_->gravity;
    impl_.reset();
    impl_ = std::make_unique<Impl>();
    setGravity(g);
    return true;
}

Vec3 Physics::gravity() const { return impl_->gravity; }

void Physics::setGravity(Vec3 g) {
    // Kept twice: gravity() reads this copy, Bullet its own.
    impl_->gravity = g;
    impl_->world.setGravity(bt(g));
}

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers) const {
    return impl_->raycast(origin, direction, maxDistance, hitTriggers);
}

std::vector<Physics::BeganPair> Physics::step(float dt) { return impl_->step(dt); }

void Physics::refresh(GameObject& object) { impl_->refresh(object); }
void Physics::remove(GameObject& object) { impl_->remove(object); }

Vec3 Physics::velocityOf(const GameObject& object) const {
    impl_->flush();
    auto* s = impl_->find(object);
    // A kinematic body reports zero here, as does an unknown object or a plain static collider
    // below.
    if (s && s->alone) return s->dynamic() ? s->alone->velocity : Vec3{};
    btRigidBody* b = s ? s->rigid() : nullptr;
    return b ? vec(b->getLinearVelocity()) : Vec3{};
}

void Physics::setVelocityOf(GameObject& object, Vec3 v) {
    impl_->flush();
    auto* s = impl_->find(object);
    // Past this test the body has either alone or a Bullet body, so rigid() is used unchecked.
    if (!s || !s->dynamic()) return;
    // Linear factors only filter forces and impulses; a set velocity would drift off the plane.
    if (s->settings.planar) v.z = 0;
    if (s->alone)
        s->alone->velocity = v;
    else
        s->rigid()->setLinearVelocity(bt(v));
}

void Physics::addForceTo(GameObject& object, Vec3 f, ForceMode mode) {
    impl_->flush();
    auto* s = impl_->find(object);
    if (!s || !s->dynamic()) return;
    // Impulses act at once: (4, 0, 0) on mass 2 adds 2 to the x velocity.
    if (mode == ForceMode::Impulse && s->alone) {
        s->alone->impulse(f, s->settings);
    } else if (mode == ForceMode::Impulse) {
        s->rigid()->applyCentralImpulse(bt(f));
    } else {
        // Forces add up until the next step: 1 and then 2 along x act as 3.
        s->pendingForce += f;
        s->forced = true;
    }
}

std::size_t Physics::bodyCount() const { return impl_->states.size(); }

}  // namespace platform

