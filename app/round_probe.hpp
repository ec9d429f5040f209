#pragma once
// Watches one fish for the tools that measure rounds: what it touched last,
// so a finished round can say what ended it.

#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/physics/physics.hpp"

namespace app {

class RoundProbe : public platform::Script<RoundProbe> {
public:
    static constexpr const char* kClass = "RoundProbe";
    void onCollisionEnter(const platform::Contact& c) override {
        lastName = c.otherName();
        lastTag = c.otherTag();
    }
    // "ceiling", "floor", "obstacle L3" / "obstacle R7", or "" while nothing deadly was touched.
    std::string cause() const;

    std::string lastName, lastTag;
};

}  // namespace app
