#pragma once
// Dialog 5, the coin shop "ShopDijalog": the video button, five social
// buttons, the coin balance and Back.

#include "scenes/dialog_kit.hpp"

namespace scenes {

platform::GameObject& buildShop(dialogs::DialogScene& s);

}  // namespace scenes
