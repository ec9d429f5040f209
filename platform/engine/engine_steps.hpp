#pragma once
// Shared by the engine's own source files: how a hook runs as one step.

#include <functional>
#include <string>

#include "platform/core/object.hpp"

namespace platform::detail {

inline std::string describe(const Component& c) {
    return std::string(c.typeName()) + " on \"" + c.gameObject().name() + "\"";
}

// A template, not a std::function: every copy and removal of an object walks its tree.
template <class Fn>
void forSubtree(GameObject& o, const Fn& fn) {
    fn(o);
    if (o.children().empty()) return;
    auto kids = o.children();  // copy: hooks may add children
    for (auto& k : kids) forSubtree(*k, fn);
}

}  // namespace platform::detail

// Runs CALL as one step of COMP: whatever it throws is logged and ends only it.
// A macro rather than a function, so a hook call costs no std::function.
#define ZV_GUARD(WHAT, COMP, CALL)                                                                          \
    do {                                                                                                    \
        try {                                                                                               \
            CALL;                                                                                           \
        } catch (...) {                                                                                     \
            logStepError(std::string(WHAT) + " of " + ::platform::detail::describe(COMP), std::current_exception()); \
        }                                                                                                   \
    } while (0)
