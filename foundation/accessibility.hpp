#pragma once
// The accessibility options as behaviours ask for them. They change only
// what is drawn, so recordings and the board's checks never depend on them.

#include "foundation/configuration.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/app_services.hpp"

namespace zorvel::access {

inline bool reducedMotion(platform::Engine& e) { return e.app().configuration().isOn(config::reducedMotion); }
inline bool colourSafe(platform::Engine& e) { return e.app().configuration().isOn(config::colourSafe); }

// Larger text: every label drawn this much larger (and shrunk where it would leave its box).
inline constexpr float kLargerText = 1.25f;
inline bool largerText(platform::Engine& e) { return e.app().configuration().isOn(config::largerText); }
// Puts the option into force: at start and whenever it is turned.
inline void applyLargerText(platform::Engine& e) { e.screen().setTextScale(largerText(e) ? kLargerText : 1.0f); }

}  // namespace zorvel::access
