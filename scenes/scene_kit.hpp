#pragma once
// Small helpers the scene builders share: placing objects and bodies.

#include <string>

#include "platform/anim/animation.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/renderer.hpp"

namespace scenes::kit {

inline platform::GameObject& place(platform::Engine& e, std::string name, platform::Vec3 at,
                                   platform::GameObject* parent = nullptr) {
    auto& o = e.create(std::move(name), parent);
    o.transform().setLocalPosition(at);
    return o;
}

inline platform::BoxCollider& box(platform::GameObject& o, platform::Vec3 size, bool trigger = false) {
    auto& c = o.add<platform::BoxCollider>();
    c.setSize(size);
    c.setTrigger(trigger);
    return c;
}

inline platform::Rigidbody& kinematicBody(platform::GameObject& o) {
    auto& rb = o.add<platform::Rigidbody>();
    rb.setUseGravity(false);
    rb.setKinematic(true);
    return rb;
}

// Drawn from the start of the clip (showing), or until its very end (hiding).
inline void showDuring(platform::Clip& clip, bool showing) {
    const float end = clip.length;
    clip.curves.push_back({"", platform::Channel::Visible,
                           showing ? std::vector<platform::Key>{{0, 1}}
                                   : std::vector<platform::Key>{{0, 1}, {end * 0.999f, 1}, {end, 0}}});
}

// A clip that moves one channel of the object itself from a to b.
inline std::shared_ptr<platform::Clip> slide(std::string name, platform::Channel ch, float from, float to, float seconds) {
    auto clip = std::make_shared<platform::Clip>();
    clip->name = std::move(name);
    clip->length = seconds;
    clip->curves.push_back({"", ch, {{0, from}, {seconds, to}}});
    return clip;
}

}  // namespace scenes::kit
