#pragma once
// The game's version, read through this one function wherever a run must
// name it (--version, round recordings, the board server's check).

#include <string_view>

#include "app/identity.hpp"

namespace app {

inline std::string_view gameVersion() { return kVersion; }

}  // namespace app
