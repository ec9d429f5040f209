/*
 * Ends a trail bubble's life after the wait its start asks for, and hides bubbles under reduced
 * motion by switching off just the renderer.
 */
#include "round/destroy_effect.hpp"

#include "foundation/accessibility.hpp"
#include "platform/render/renderer.hpp"

namespace zorvel {

void hideWhenMotionReduced(platform::GameObject& bubble) {
    if (!access::reducedMotion(bubble.engine())) return;
    // A bubble without a Renderer is left alone.
    if (auto* r = bubble.get<platform::Renderer>()) r->setEnabled(false);
}

platform::Sequence DestroyEffect::loadlevel(float waitTime) {
    co_await platform::Wait{waitTime};
    destroy(gameObject().handle());
}

platform::Sequence DestroyEffect1::loadlevel(float waitTime) {
    co_await platform::Wait{waitTime};
    destroy(gameObject().handle());
}

}  // namespace zorvel
