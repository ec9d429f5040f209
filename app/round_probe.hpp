#pragma once
// Watches one fish for the tools that measure rounds: the last deadly thing
// it touched, so a finished round can say what ended it.

#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/physics/physics.hpp"

namespace app {

class RoundProbe : public platform::Script<RoundProbe> {
public:
    static constexpr const char* kClass = "RoundProbe";
    // Only what ends a round counts: a spike at a wall is often met in the
    // same physics step as the wall itself. And only the first such touch: a
    // dead fish drifts on (a duel's second fish, kicked off a spike, floats
    // up into the ceiling before the game is decided).
    void onCollisionEnter(const platform::Contact& c) override {
        if (!deadly(c.otherTag()) || !firstTag.empty()) return;
        firstName = c.otherName();
        firstTag = c.otherTag();
    }
    static bool deadly(const std::string& tag);
    // "ceiling", "floor", "obstacle L3" / "obstacle R7", or "" while nothing deadly was touched.
    std::string cause() const;

    std::string firstName, firstTag;
};

}  // namespace app
