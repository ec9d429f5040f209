#pragma once
// A component that must be on an object: missing is the same failure as a
// send to none, and ends the current step.

#include <string>

#include "platform/core/object.hpp"

namespace platform {

template <class T>
T& need(GameObject& o) {
    if (T* c = o.get<T>()) return *c;
    throw NoneError("\"" + o.name() + "\" has no " + typeid(T).name());
}

template <class T>
T& need(const Obj& o) {
    return need<T>(*o);
}

}  // namespace platform
