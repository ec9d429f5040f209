/*
 * Suspends a bubble's sequence for waitTime seconds, then destroys the game object that the script
 * sits on.
 */
#include "round/destroy_effect.hpp"

namespace zorvel {

platform::Sequence DestroyEffect::loadlevel(float waitTime) {
    co_await platform::Wait{waitTime};
    destroy(gameObject().handle());
}

platform::Sequence DestroyEffect1::loadlevel(float waitTime) {
    co_await platform::Wait{waitTime};
    destroy(gameObject().handle());
}

}  // namespace zorvel
