#pragma once
// The accessibility options as behaviours ask for them. Each changes only
// what is drawn, so recordings and the board's checks never depend on them.

#include "foundation/configuration.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/app_services.hpp"

namespace zorvel::access {

inline bool reducedMotion(platform::Engine& e) { return e.app().configuration().isOn(config::reducedMotion); }
inline bool largerText(platform::Engine& e) { return e.app().configuration().isOn(config::largerText); }
inline bool colourSafeThemes(platform::Engine& e) { return e.app().configuration().isOn(config::colourSafeThemes); }

// Every label's size with larger text on.
inline constexpr float kLargerTextFactor = 1.25f;

}  // namespace zorvel::access
