#pragma once
// The board screen's and the host screens' texts in the player's language (the store's "jezik"),
// from the language assets, English when an entry is missing.

#include <string>

#include "platform/services/host_texts.hpp"
#include "platform/hosts/online_board.hpp"

namespace app {

std::string boardText(platform::Engine& engine, platform::BoardText which);
// The words of the host's own screens (ad, video, banner, board, share notice), by their keys.
std::string hostText(platform::Engine& engine, platform::HostText which);

// The name sent to the board when the configuration names none: the
// account's user name, kept to the board's rules ("Player" when it breaks them).
std::string defaultBoardName();

}  // namespace app
