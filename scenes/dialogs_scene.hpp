#pragma once
// The dialog switcher "Dijalozi" with its nine dialogs, one builder a number.

#include "scenes/dialog_kit.hpp"

namespace scenes {

// Makes "Dijalozi" and every dialog under it, all hidden; the fish opens dialog 0.
platform::GameObject& buildDialogs(platform::Engine& e, platform::Camera& mainCamera);

// A dialog still to be built: `title` on a card, and a Back button to the menu.
platform::GameObject& placeholderDialog(dialogs::DialogScene& s, std::string name, std::string title);

}  // namespace scenes
