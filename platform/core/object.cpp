/*
 * Composes world poses through the parent chain, caches whether object trees are active and tells
 * the SceneOwner of changes. A changed Transform raises its version, and world() trusts its cached
 * pose while the chain's sum of versions stands still. New state is stored before the SceneOwner
 * is called, so it sees the result.
 */
#include "platform/core/object.hpp"

#include <atomic>
#include <stdexcept>

#include "platform/core/prefab.hpp"
#include "platform/core/scene_owner.hpp"

namespace platform {

RoleId claimRoleId(std::string_view name) {
    static std::atomic<unsigned> claimed{0};
    // Counting before use makes the first number 1, so 0 stays kPlainRole, and 15 is the last to
    // pass. A repeated name still takes a new number.
    const unsigned id = ++claimed;
    if (id >= kRoleCount) throw std::length_error("no role number left for " + std::string(name));
    return static_cast<RoleId>(id);
}

std::string objectName(const GameObject* o) { return o ? o->name() : std::string(); }
std::string prefabName(const Prefab* p) { return p ? p->name : std::string(); }

// --- Transform -------------------------------------------------------------

Transform::Pose Transform::world() const {
    const GameObject* p = owner_.parent();
    if (!p) return {localPos_, localRot_, localScale_};
    const std::uint64_t v = chainVersion();
    if (worldKnown_ && worldVersion_ == v) return world_;
    const Pose up = p->transform().world();
    // With no rotation, a parent at x 10 with scale 2 puts a local x of 1 at 10 + 2 * 1 = 12.
    world_ = {up.position + up.rotation.rotate(scaled(up.scale, localPos_)), up.rotation * localRot_,
              scaled(up.scale, localScale_)};
    worldVersion_ = v;
    worldKnown_ = true;
    return world_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    Pose w = world();
    return w.position + w.rotation.rotate(scaled(w.scale, local));
}

void Transform::setPosition(Vec3 world) {
    const GameObject* p = owner_.parent();
    ++version_;
    if (!p) {
        localPos_ = world;
        return;
    }
    const Pose up = p->transform().world();
    Vec3 rel = up.rotation.inverse().rotate(world - up.position);
    Vec3 s = up.scale;
    // Undoes world(): under an unrotated parent at x 10 with scale 2, world x 16 gives 6 / 2 = 3.
    // An axis the parent scales to 0 has no inverse and gets 0.
    localPos_ = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0};
}

void Transform::setRotation(Quat world) {
    ++version_;
    const GameObject* p = owner_.parent();
    localRot_ = p ? p->transform().rotation().inverse() * world : world;
}

// --- Component -------------------------------------------------------------

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_) owner_->sceneOwner().behaviourEnabledChanged(*this);
}

// --- GameObject ------------------------------------------------------------

GameObject::GameObject(SceneOwner& owner, std::string name)
    : owner_(owner), engine_(owner.engine()), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::refreshHierarchy() {
    // Reads the parent's cached value, so a parent must be refreshed before its children.
    hierActive_ = activeSelf_ && (!parent_ || parent_->hierActive_);
    for (auto& c : children_) c->refreshHierarchy();
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    const bool was = hierActive_;
    activeSelf_ = on;
    refreshHierarchy();
    const bool now = hierActive_;
    // Under a hidden parent both values are false: activeSelf_ changes but the SceneOwner is not
    // called.
    if (!live_ || was == now) return;
    if (now)
        owner_.activate(*this);
    else
        owner_.deactivate(*this);
}

Obj GameObject::child(std::string_view name) const {
    for (auto& c : children_)
        if (c->name() == name) return Obj(c);
    return {};
}

void GameObject::attachComponent(std::unique_ptr<Component> c) {
    c->owner_ = this;
    // Later components of the same role leave the first in place, and get() returns it without a
    // search.
    if (c->role() != kPlainRole && !firstOfRole_[c->role()]) firstOfRole_[c->role()] = c.get();
    Component& ref = *c;
    components_.push_back(std::move(c));
    owner_.componentAdded(ref);
}

}  // namespace platform
