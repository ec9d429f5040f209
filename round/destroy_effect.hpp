#pragma once
// A trail bubble that removes itself 0.25 s after its first frame. While any
// bubble of its kind is in the scene the kind's flag reads false, which keeps
// a fish from starting a new trail on every flap.

#include "foundation/shared_flags.hpp"
#include "platform/core/behaviour.hpp"

namespace zorvel {

// With reduced motion a bubble still lives and moves (physics needs it) but is not drawn.
void hideWhenMotionReduced(platform::GameObject& bubble);

// For the player's fish.
class DestroyEffect : public platform::Script<DestroyEffect>, public flags::DestroyEffect {
public:
    static constexpr const char* kClass = "DestroyEffect";
    void onEnable() override {
        emituj = false;
        hideWhenMotionReduced(gameObject());
    }
    void onDisable() override { emituj = true; }
    void start() override { startSequence(loadlevel(0.25f)); }
    platform::Sequence loadlevel(float waitTime);
};

// For the duel opponent's fish.
class DestroyEffect1 : public platform::Script<DestroyEffect1>, public flags::DestroyEffect1 {
public:
    static constexpr const char* kClass = "DestroyEffect1";
    void onEnable() override {
        emituj1 = false;
        hideWhenMotionReduced(gameObject());
    }
    void onDisable() override { emituj1 = true; }
    void start() override { startSequence(loadlevel(0.25f)); }
    platform::Sequence loadlevel(float waitTime);
};

}  // namespace zorvel
