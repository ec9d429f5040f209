#include "scenes/dialogs_scene.hpp"

#include <array>

#include "foundation/names.hpp"
#include "menus/kontrola_dijaloga.hpp"
#include "menus/privremeni_dijalog.hpp"
#include "scenes/art/icons.hpp"
#include "scenes/duel_dialogs_scene.hpp"
#include "scenes/fish_selection_scene.hpp"
#include "scenes/shop_scene.hpp"

namespace scenes {

using namespace platform;
using namespace dialogs;

namespace {

using Builder = GameObject& (*)(DialogScene&);

// One entry a dialog number: whoever builds a dialog replaces its line.
const std::array<Builder, zorvel::KontrolaDijaloga::kBrojDijaloga> kDialogs = {
    [](DialogScene& s) -> GameObject& { return placeholderDialog(s, "PocetniDijalog", "Zorvel"); },
    [](DialogScene& s) -> GameObject& { return placeholderDialog(s, "KrajDijalog", "Game over"); },
    buildDuelDialog,
    buildDuelPlayOverlay,
    [](DialogScene& s) -> GameObject& { return buildFishSelection(s); },
    [](DialogScene& s) -> GameObject& { return buildShop(s); },
    [](DialogScene& s) -> GameObject& { return placeholderDialog(s, "PodesavanjeDijalog", "Settings"); },
    [](DialogScene& s) -> GameObject& { return placeholderDialog(s, "TutorijalDijalog", "Tutorial"); },
    [](DialogScene& s) -> GameObject& { return placeholderDialog(s, "TutorijalTajlandski", "Tutorial"); },
};

}  // namespace

GameObject& placeholderDialog(DialogScene& s, std::string name, std::string title) {
    GameObject& d = dialog(s, std::move(name));
    d.add<zorvel::PrivremeniDijalog>().kamera = &s.camera;
    veil(d);
    GameObject& card = panel(d, "Panel", {0, 0.4f}, {4.6f, 3.2f});
    label(card, "Naslov", {0, 0.7f}, std::move(title), 0.6f, kInk, true);
    ButtonLook back;
    back.face = kSlate;
    back.icon = art::icons::back(kWhite);
    back.round = true;
    button(card, "BackDugme", {0, -0.7f}, {1.1f, 1.1f}, back);
    return d;
}

GameObject& buildDialogs(Engine& e, Camera& mainCamera) {
    GameObject& root = e.create(std::string(zorvel::names::Dijalozi));
    auto& switcher = root.add<zorvel::KontrolaDijaloga>();
    DialogScene s{e, root, mainCamera};
    for (Builder build : kDialogs) switcher.dijalozi.push_back(build(s).handle());
    return root;
}

}  // namespace scenes
