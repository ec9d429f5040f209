#pragma once
// Nullable references to scene objects and their components.
//
// A lookup that finds nothing yields an empty handle. Using an empty handle
// (or one whose object has been removed) throws NoneError, which the engine
// catches at the boundary of the current step, logs, and moves on: the step
// that used it ends there, the next frame runs normally.

#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

class GameObject;

struct NoneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Obj {
public:
    Obj() = default;
    Obj(std::nullptr_t) {}
    explicit Obj(const std::shared_ptr<GameObject>& p) : ptr_(p), raw_(p.get()) {}

    // Checks the object is alive without taking a share of it: every frame
    // looks through many handles, and locking each costs two atomic updates.
    GameObject* get() const { return ptr_.expired() ? nullptr : raw_; }
    GameObject* operator->() const { return &deref(); }
    GameObject& operator*() const { return deref(); }
    explicit operator bool() const { return !ptr_.expired(); }
    friend bool operator==(const Obj& a, const Obj& b) { return a.get() == b.get(); }

private:
    GameObject& deref() const {
        GameObject* p = get();
        if (!p) throw NoneError("used a reference to no object");
        return *p;
    }
    std::weak_ptr<GameObject> ptr_;
    GameObject* raw_ = nullptr;
};

// A reference to a component of type T; empty when the component's object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* c);  // defined in object.hpp, needs the component's owner

    T* get() const { return owner_.expired() ? nullptr : comp_; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    explicit operator bool() const { return get() != nullptr; }
    Obj object() const;

private:
    T& deref() const {
        T* p = get();
        if (!p) throw NoneError("used a reference to no component");
        return *p;
    }
    std::weak_ptr<GameObject> owner_;
    T* comp_ = nullptr;
};

}  // namespace platform
