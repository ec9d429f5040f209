// The physics components: they keep their settings and tell the physics when
// something it must rebuild or re-read has changed.

#include "platform/core/fields.hpp"
#include "platform/core/scene_owner.hpp"
#include "platform/physics/access.hpp"
#include "platform/physics/physics.hpp"

namespace platform {

// Keeps the settings of bodies and colliders and tells the scene's physics when they change. A
// setter stores its value first and then asks for a refresh of its game object, so the physics
// finds the new value there. The on_ flag gates this: onEnable sets it, while onDisable and
// onDestroy clear it before they call the physics. Velocity and forces are not kept here but
// passed straight through to the physics.
RoleId Rigidbody::roleId() {
    static const RoleId id = claimRoleId("Rigidbody");
    return id;
}

namespace {

// Components not yet live (templates, copies being built) keep their values
// and are read when they come on.
void refreshIfOn(Component& c, bool on) {
    // Asking for sceneOwner() only behind this test keeps a component that is not live from
    // reaching for a scene's physics.
    if (on) c.sceneOwner().physics().refresh(c.gameObject());
}

}  // namespace

// The contact stores no name or tag; both are read from the other object at the call, so a rename
// after the touch shows.
const std::string& Contact::otherName() const { return other->name(); }
const std::string& Contact::otherTag() const { return other->tag(); }

// --- Rigidbody ---------------------------------------------------------------

void Rigidbody::describeFields(FieldWriter& w) const {
    // Settings only: velocity and the on_ switch are run-time state and are left out.
    w.add("mass", toField(mass_));
    w.add("drag", toField(drag_));
    w.add("useGravity", toField(useGravity_));
    w.add("isKinematic", toField(kinematic_));
    w.add("planar", toField(planar_));
}

// Unlike the collider setters, the body's setters do not compare first, so setting an equal value
// still asks for a refresh.
void Rigidbody::setMass(float m) {
    mass_ = m;
    refreshIfOn(*this, on_);
}
void Rigidbody::setUseGravity(bool g) {
    useGravity_ = g;
    refreshIfOn(*this, on_);
}
void Rigidbody::setDrag(float d) {
    drag_ = d;
    refreshIfOn(*this, on_);
}
void Rigidbody::setKinematic(bool k) {
    kinematic_ = k;
    refreshIfOn(*this, on_);
}
void Rigidbody::setPlanar(bool p) {
    planar_ = p;
    refreshIfOn(*this, on_);
}

// A body that is switched off reads as zero velocity, and the two calls below drop their value
// instead of keeping it for later.
Vec3 Rigidbody::velocity() const { return on_ ? sceneOwner().physics().velocityOf(gameObject()) : Vec3{}; }
void Rigidbody::setVelocity(Vec3 v) {
    if (on_) sceneOwner().physics().setVelocityOf(gameObject(), v);
}
void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    if (on_) sceneOwner().physics().addForceTo(gameObject(), f, mode);
}

// Does nothing until onEnable has run, which makes the first refresh itself.
void Rigidbody::awake() { refreshIfOn(*this, on_); }
void Rigidbody::onEnable() {
    on_ = true;
    sceneOwner().physics().refresh(gameObject());
}
void Rigidbody::onDisable() {
    on_ = false;
    sceneOwner().physics().refresh(gameObject());
}
void Rigidbody::onDestroy() {
    // Cleared first, so a setter called after this cannot register the object with the physics
    // again.
    on_ = false;
    sceneOwner().physics().remove(gameObject());
}

// --- Colliders ---------------------------------------------------------------

void Collider::setTrigger(bool t) {
    // An equal value returns early and costs no refresh; the other collider setters do the same.
    if (t == trigger_) return;
    trigger_ = t;
    refreshIfOn(*this, on_);
}

void Collider::awake() { refreshIfOn(*this, on_); }

// Friction and restitution come through here too, though they leave the geometry as it is.
void Collider::shapeChanged() {
    if (on_) sceneOwner().physics().refresh(gameObject());
}
void Collider::setCenter(Vec3 c) {
    if (c == center_) return;
    center_ = c;
    shapeChanged();
}
void Collider::setFriction(float f) {
    if (f == friction_) return;
    friction_ = f;
    shapeChanged();
}
void Collider::setRestitution(float r) {
    if (r == restitution_) return;
    restitution_ = r;
    shapeChanged();
}
void BoxCollider::setSize(Vec3 s) {
    if (s == size_) return;
    size_ = s;
    shapeChanged();
}
void SphereCollider::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}
void CapsuleCollider::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}
void CapsuleCollider::setHeight(float h) {
    if (h == height_) return;
    height_ = h;
    shapeChanged();
}
void CapsuleCollider::setDirection(int axis) {
    if (axis == direction_) return;
    direction_ = axis;
    shapeChanged();
}
void Collider::onEnable() {
    on_ = true;
    sceneOwner().physics().refresh(gameObject());
}
void Collider::onDisable() {
    on_ = false;
    sceneOwner().physics().refresh(gameObject());
}
void Collider::onDestroy() {
    on_ = false;
    sceneOwner().physics().remove(gameObject());
}

namespace {
// Fields shared by the collider types, written ahead of each type's own sizes.
void describeCommon(const Collider& c, FieldWriter& w) {
    w.add("isTrigger", toField(c.isTrigger()));
    w.add("center", toField(c.center()));
    w.add("friction", toField(c.friction()));
    w.add("restitution", toField(c.restitution()));
}
}  // namespace

void BoxCollider::describeFields(FieldWriter& w) const {
    describeCommon(*this, w);
    w.add("size", toField(size_));
}

void SphereCollider::describeFields(FieldWriter& w) const {
    describeCommon(*this, w);
    w.add("radius", toField(radius_));
}

void CapsuleCollider::describeFields(FieldWriter& w) const {
    describeCommon(*this, w);
    w.add("radius", toField(radius_));
    w.add("height", toField(height_));
    w.add("direction", toField(direction_));
}

}  // namespace platform
