#pragma once
// Stand-ins for screens that do not exist yet; each goes when its screen lands.

#include "foundation/names.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"

namespace scenes {

// Until the loading screen exists, the first scene moves on to the main scene at once.
class PrelazNaGlavnu : public platform::Script<PrelazNaGlavnu> {
public:
    static constexpr const char* kClass = "PrelazNaGlavnu";
    void start() override { loadScene(zorvel::scene::glavna); }
};

}  // namespace scenes
