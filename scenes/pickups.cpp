/*
 * Builds two prefabs, the coin and the "+1" that rises where one was taken, each filled in by a
 * lambda handed to makePrefab. Both carry their animation as a clip made in code. The coin's clip
 * is only added and waits to be played by name, while the text starts its own.
 */
#include "scenes/pickups.hpp"

#include "foundation/names.hpp"
#include "platform/anim/animation.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/renderer.hpp"
#include "scenes/level.hpp"
#include "scenes/looks.hpp"

namespace scenes {

using namespace platform;

PrefabRef coinTemplate() {
    return makePrefab("Pomoc", [](GameObject& c) {
        c.setTag(std::string(zorvel::tags::pomoc));
        auto& trigger = c.add<SphereCollider>();
        // The same radius is passed to the drawing below, so the touch area matches the visible
        // coin.
        trigger.setRadius(level::coinRadius);
        trigger.setTrigger(true);
        auto& anim = c.add<Animation>();
        anim.addClip(makeClip("novcicFadeout", 0.2f, false,
                              {{"", Channel::ColorA, {{0, 1}, {0.2f, 0}}},
                               {"", Channel::ScaleX, {{0, 1}, {0.2f, 1.6f}}},
                               {"", Channel::ScaleY, {{0, 1}, {0.2f, 1.6f}}}}));
        looks::coin(c);
    });
}

PrefabRef coinTextTemplate() {
    return makePrefab("Tekst", [](GameObject& t) {
        // The label sits on a child so the clip can lift it from where the coin was.
        auto& natpis = t.engine().create("natpis", &t);
        auto& label = natpis.add<TextLabel>();
        label.setText("+1");
        label.characterSize = 0.55f;
        label.bold = true;
        label.material().color = Color::hex(0xffd84a);
        label.sortingLayer = "Prvi";
        auto& anim = t.add<Animation>();
        // The path "natpis" must match the child's name. The label rises 0.7 over one second,
        // stays opaque until 0.6 and fades in the last 0.4.
        anim.addClip(makeClip("tekstGore", 1.0f, false,
                              {{"natpis", Channel::PositionY, {{0, 0}, {1.0f, 0.7f}}},
                               {"natpis", Channel::ColorA, {{0, 1}, {0.6f, 1}, {1.0f, 0}}}}));
        anim.play("tekstGore");
    });
}

}  // namespace scenes
