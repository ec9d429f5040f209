#pragma once
// The dialog switcher "Dijalozi" with its nine dialogs, one builder a number.

#include "scenes/dialog_kit.hpp"
#include "scenes/duel_scene.hpp"

namespace scenes {

// Makes "Dijalozi" and every dialog under it, all hidden; the fish opens dialog 0.
platform::GameObject& buildDialogs(platform::Engine& e, platform::Camera& mainCamera);

// Objects of the scene the dialogs show, hide or talk to, known once the fish
// and the language behaviour are built.
struct DialogLinks {
    platform::Obj progres;    // the round's large score, hidden by the game-over dialog
    platform::Obj fishModel;  // the resting fish: the menu shows it, the settings hide it
    platform::Obj texts;      // the language behaviour's object, told when the language changes
    DuelObjects duel;         // what the menu's duel set-up shows and moves
};
void linkDialogs(platform::GameObject& dijalozi, const DialogLinks& links);

// The dialogs, each in its own scenes/<area>_scene.cpp.
platform::GameObject& buildMainMenu(dialogs::DialogScene& s);
platform::GameObject& buildGameOver(dialogs::DialogScene& s);
platform::GameObject& buildSettings(dialogs::DialogScene& s);
platform::GameObject& buildTutorial(dialogs::DialogScene& s, bool thai);

}  // namespace scenes
