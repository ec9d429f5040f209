#pragma once
// Where the runner's `click NAME` lands: the centre of the object's
// collision shape, as the top-most camera that draws it sees it, in window
// pixels with y from the top.

#include <optional>
#include <string>

#include "platform/engine/engine.hpp"

namespace app {

struct ClickTarget {
    std::optional<platform::Vec2> window;  // set when the object can be clicked
    std::string why;                       // otherwise, why not
};

ClickTarget clickTarget(platform::Engine& e, const std::string& name);

}  // namespace app
