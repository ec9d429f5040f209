/*
 * Sends a sound number to a named scene object if there is one, and spawns trail bubbles scaled
 * relative to their prefab's size.
 */
#include "round/fish_helpers.hpp"

#include "foundation/names.hpp"

namespace zorvel::fish {

using namespace platform;

void playSoundIfPresent(Engine& e, int number) {
    if (Obj zvuci = e.find(names::Zvuci)) e.send(zvuci, msg::PustiZvuk, number);
}

void makeTrailBubble(Engine& e, const PrefabRef& bubble, Vec3 at, Quat rotation, float scaleFactor) {
    Obj made = e.instantiate(bubble, at, rotation);
    Transform& t = made->transform();
    t.setLocalScale(t.localScale() * scaleFactor);
    // A bubble without a Rigidbody is simply not pushed.
    if (auto* rb = made->get<Rigidbody>()) rb->addForce({0, 0, 3}, ForceMode::Force);
}

}  // namespace zorvel::fish
