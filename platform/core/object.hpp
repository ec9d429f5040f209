#pragma once
// Scene objects, their transforms and their components.
//
// Rules kept here:
// - An object is active in the hierarchy when it and all its parents are active.
//   Lookups (by name, by tag) see only such objects.
// - Components sit on an object in the order they were added; messages and
//   engine hooks visit them in that order.
// - Objects are created detached (no hooks run) and enter the live scene when
//   attached; removal is requested with Engine::destroy and happens at the end
//   of the frame.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/handles.hpp"
#include "platform/core/math.hpp"

namespace platform {

class Engine;
class GameObject;
class FieldWriter;
class SceneOwner;

// The kinds of component the engine keeps lists of or finds often (behaviours,
// and what the layers above register: cameras, bodies, animations...), told
// apart without a dynamic_cast on every wake, removal and message. A kind is
// numbered the first time it is asked for; 0 is every other component.
using RoleId = std::uint8_t;
inline constexpr RoleId kPlainRole = 0;
inline constexpr std::size_t kRoleCount = 16;
// The next free number for the kind `name`; throws std::length_error when all
// kRoleCount - 1 are taken.
RoleId claimRoleId(std::string_view name);

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPos_; }
    Quat localRotation() const { return localRot_; }
    Vec3 localScale() const { return localScale_; }
    // Writing the value it already has is not a change.
    void setLocalPosition(Vec3 p) {
        if (p == localPos_) return;
        localPos_ = p;
        ++version_;
    }
    void setLocalRotation(Quat q) {
        if (q == localRot_) return;
        localRot_ = q;
        ++version_;
    }
    void setLocalScale(Vec3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        ++version_;
    }

    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
    };
    // World space, composed through the parents. The pose is kept until the
    // chain's version moves or the object leaves its parent (forgetWorld), so
    // asking again in the same frame costs a walk up the chain, not the maths.
    Pose world() const;
    Vec3 position() const { return world().position; }
    Quat rotation() const { return world().rotation; }
    Vec3 lossyScale() const { return world().scale; }
    // Grows whenever this transform or a parent's changes, so a system can
    // tell a moved object without composing its pose.
    std::uint64_t chainVersion() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);

    // Maps a point from this object's local space to world space.
    Vec3 transformPoint(Vec3 local) const;

private:
    friend class Engine;
    // The chain's versions only grow, so one that has not moved means no
    // transform in it changed; only a new parent could, and the engine calls
    // this for the whole subtree when an object is taken from its parent.
    void forgetWorld() { worldKnown_ = false; }

    GameObject& owner_;
    Vec3 localPos_{};
    Quat localRot_{};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t version_ = 0;
    mutable Pose world_;
    mutable std::uint64_t worldVersion_ = 0;  // chainVersion() world_ was composed at
    mutable bool worldKnown_ = false;
};

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    explicit Component(RoleId role) : role_(role) {}
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    // The engine as the model sees it: what the layers below the engine use.
    SceneOwner& sceneOwner() const;

    bool enabled() const { return enabled_; }
    // Runs onEnable / onDisable at once when the effective state changes.
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;  // asked of every behaviour every frame: inline below
    RoleId role() const { return role_; }

    // Class name as shown in logs and by the inspector.
    virtual std::string_view typeName() const = 0;
    // Exposes the component's fields to the inspector.
    virtual void describeFields(FieldWriter&) const {}

    // Lifecycle, called by the engine (see engine.hpp for the order).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    RoleId role_ = kPlainRole;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableHooked_ = false;  // onEnable ran and onDisable has not yet
};

// A class that heads a role names itself as RoleClass and gives its number as
// roleId(); its subclasses inherit both, so only the head itself qualifies.
template <class T>
concept RoleHead = requires {
    typename T::RoleClass;
    { T::roleId() } -> std::same_as<RoleId>;
} && std::is_same_v<typename T::RoleClass, T>;

// The component as T when its role says it is one.
template <RoleHead T>
T* asRole(Component& c) {
    return c.role() == T::roleId() ? static_cast<T*>(&c) : nullptr;
}

template <class T>
T* componentAs(Component& c) {
    if constexpr (RoleHead<T>)
        return asRole<T>(c);
    else
        return dynamic_cast<T*>(&c);
}

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(SceneOwner& owner, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    // Bit index used by cameras' culling masks.
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return hierActive_; }
    // Hides or shows the object and its children; hooks run synchronously.
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    // First direct child with that name, or none.
    Obj child(std::string_view name) const;

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attachComponent(std::move(c));
        return ref;
    }
    template <class T>
    T* get() const {
        // The first of a role is kept as it is added: renderers and bodies are
        // asked for every frame by animation, colour blends and physics.
        if constexpr (RoleHead<T>) {
            return static_cast<T*>(firstOfRole_[T::roleId()]);
        } else {
            for (auto& c : components_)
                if (auto* t = componentAs<T>(*c)) return t;
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = componentAs<T>(*c)) out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Engine& engine() const { return engine_; }
    SceneOwner& sceneOwner() const { return owner_; }
    Obj handle() { return Obj(shared_from_this()); }
    // In the live scene (not a detached template or a copy being built).
    bool inScene() const { return live_; }
    // Removal has been requested; it happens at the end of the frame.
    bool pendingRemoval() const { return pendingRemoval_; }

private:
    friend class Engine;
    friend class Transform;
    void attachComponent(std::unique_ptr<Component> c);
    // Recomputes the cached "active in hierarchy" of this object and its children.
    void refreshHierarchy();

    SceneOwner& owner_;
    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool hierActive_ = true;  // activeSelf_ of this object and every parent
    bool awakeDone_ = false;  // the object has been active in the live scene once
    bool pendingRemoval_ = false;
    bool keepAcrossLoads_ = false;
    bool live_ = false;  // attached to the live scene
    std::uint64_t serial_ = 0;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::array<Component*, kRoleCount> firstOfRole_{};
};

inline Transform& Component::transform() const { return owner_->transform(); }
inline bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }
inline std::uint64_t Transform::chainVersion() const {
    std::uint64_t v = version_;
    for (const GameObject* p = owner_.parent(); p; p = p->parent()) v += p->transform().version_;
    return v;
}
inline Engine& Component::engine() const { return owner_->engine(); }
inline SceneOwner& Component::sceneOwner() const { return owner_->sceneOwner(); }

template <class T>
Ref<T>::Ref(T* c) : comp_(c) {
    if (c) owner_ = c->gameObject().weak_from_this();
}
template <class T>
Obj Ref<T>::object() const {
    auto p = owner_.lock();
    return p ? Obj(p) : Obj();
}

}  // namespace platform
