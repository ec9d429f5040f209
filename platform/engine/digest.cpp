#include "platform/engine/digest.hpp"

#include <cstring>

#include "platform/engine/engine.hpp"
#include "platform/physics/physics.hpp"

namespace platform {

namespace {
struct Fnv {
    std::uint64_t h = 1469598103934665603ULL;
    void bytes(const void* p, std::size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ULL;
    }
    void f(float v) {
        if (v == 0) v = 0;  // -0 and 0 are the same state
        std::uint32_t u;
        std::memcpy(&u, &v, sizeof u);
        bytes(&u, sizeof u);
    }
};
}  // namespace

// Every active body, in the order the physics first held them: a replay
// builds them in the same order, and the walk skips the scene's other objects.
std::uint64_t physicsDigest(const Engine& engine) {
    Fnv fnv;
    engine.physics().forEachHeld(
        [](void* context, const GameObject& o) {
            if (!o.activeInHierarchy()) return;
            const Rigidbody* rb = o.get<Rigidbody>();
            if (!rb) return;
            Fnv& f = *static_cast<Fnv*>(context);
            f.bytes(o.name().data(), o.name().size());
            const Vec3 p = o.transform().position();
            const Vec3 v = rb->velocity();
            for (float c : {p.x, p.y, p.z, v.x, v.y, v.z}) f.f(c);
        },
        &fnv);
    return fnv.h;
}

}  // namespace platform
