#pragma once
// Keyboard and pad focus in the fish selection: the roster scrolls so that the
// focused fish sits inside the scrolling camera's view, clear of its edges,
// within the roster's own scroll limits.

#include <string>

#include "menus/izbor_ribica_kontrola.hpp"

namespace zorvel {

// True when it moved the roster.
bool pokaziRibu(IzborRibicaKontrola& izbor, const std::string& ime);

}  // namespace zorvel
