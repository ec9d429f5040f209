#pragma once
// A component that must be on an object: missing is the same failure as a
// send to none, and ends the current step.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/object.hpp"

namespace platform {

template <class T>
T& need(GameObject& o) {
    if (T* c = o.get<T>()) return *c;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                     std::free);
    throw NoneError("\"" + o.name() + "\" has no " + (status == 0 ? readable.get() : typeid(T).name()));
}

template <class T>
T& need(const Obj& o) {
    return need<T>(*o);
}

}  // namespace platform
