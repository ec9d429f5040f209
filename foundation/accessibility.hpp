#pragma once
// The accessibility options as behaviours ask for them. They change only
// what is drawn, so recordings and the board's checks never depend on them.

#include "foundation/configuration.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/app_services.hpp"

namespace zorvel::access {

inline bool reducedMotion(platform::Engine& e) { return e.app().configuration().isOn(config::reducedMotion); }
inline bool colourSafe(platform::Engine& e) { return e.app().configuration().isOn(config::colourSafe); }

}  // namespace zorvel::access
