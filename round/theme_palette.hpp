#pragma once
// Which of a colour changer's two palettes is drawn: the colour-safe one
// while the option is on, as long as the scene gave it every entry.

#include <vector>

#include "foundation/accessibility.hpp"
#include "platform/core/math.hpp"

namespace zorvel::theme {

inline const std::vector<platform::Color>& palette(platform::Engine& e, const std::vector<platform::Color>& normal,
                                                   const std::vector<platform::Color>& colourSafe) {
    return access::colourSafe(e) && colourSafe.size() >= normal.size() ? colourSafe : normal;
}

}  // namespace zorvel::theme
