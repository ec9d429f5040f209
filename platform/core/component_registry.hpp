#pragma once
// What an engine tracks of each role of component: a hook when a component of
// that role wakes in the live scene and one when it leaves it. Filled when the
// engine is built, by the engine for the systems it assembles; a role nobody
// registered is not tracked, and registering one twice is refused.

#include <array>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/core/object.hpp"

namespace platform {

class ComponentRegistry {
public:
    template <RoleHead T, class Woke, class Gone>
        requires std::invocable<Woke&, T&> && std::invocable<Gone&, T&>
    void track(Woke woke, Gone gone) {
        Entry& e = entries_[T::roleId()];
        if (e.woke) throw std::logic_error("a role is tracked twice (role " + std::to_string(T::roleId()) + ")");
        e.woke = [w = std::move(woke)](Component& c) mutable { w(static_cast<T&>(c)); };
        e.gone = [g = std::move(gone)](Component& c) mutable { g(static_cast<T&>(c)); };
    }

    void woke(Component& c) const {
        if (const auto& f = entries_[c.role()].woke) f(c);
    }
    void gone(Component& c) const {
        if (const auto& f = entries_[c.role()].gone) f(c);
    }

private:
    struct Entry {
        std::function<void(Component&)> woke;
        std::function<void(Component&)> gone;
    };
    // Indexed by role: claimRoleId never hands out one past the end.
    std::array<Entry, kRoleCount> entries_;
};

}  // namespace platform
