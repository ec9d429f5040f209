#pragma once
// The duel's dialogs: 2, between games and at the duel's end, and 3, the
// wins shown while a game is flown. The first player sits at the bottom of
// the device, the second at the top: the second player's half is drawn
// turned round, so each reads their own side.

#include "scenes/dialog_kit.hpp"

namespace scenes {

platform::GameObject& buildDuelDialog(dialogs::DialogScene& s);
platform::GameObject& buildDuelPlayOverlay(dialogs::DialogScene& s);

}  // namespace scenes
