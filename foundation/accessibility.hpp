#pragma once
// The accessibility options as behaviours ask for them. They change only
// what is drawn, so recordings and the board's checks never depend on them.

#include "foundation/configuration.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/app_services.hpp"

namespace zorvel::access {

inline bool reducedMotion(platform::Engine& e) { return e.app().configuration().isOn(config::reducedMotion); }

}  // namespace zorvel::access
