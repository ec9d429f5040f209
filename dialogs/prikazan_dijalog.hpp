#pragma once
// Which dialog the switcher "Dijalozi" shows: its number, or -1 when none is
// shown (a single-player round) or there is no switcher (the first scene).

#include "platform/engine/engine.hpp"

namespace zorvel {

int prikazanDijalog(const platform::Engine& engine);

}  // namespace zorvel
