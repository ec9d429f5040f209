#pragma once
// Backend-only view of the physics components' private switches.

#include "platform/physics/physics.hpp"

namespace platform {

struct PhysicsAccess {
    static bool& on(Rigidbody& r) { return r.on_; }
    static bool& on(Collider& c) { return c.on_; }
    static std::uint64_t& order(Collider& c) { return c.order_; }
};

}  // namespace platform
