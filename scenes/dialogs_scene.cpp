/*
 * Builds the dialog switcher with its dialogs, then ties some of them to objects elsewhere in the
 * scene. This takes two passes: buildDialogs fills the switcher's list from a table of builders,
 * and linkDialogs looks dialogs up in that list by number and hands their behaviours the objects.
 * The second pass therefore needs the root returned by the first.
 */
#include "scenes/dialogs_scene.hpp"

#include <array>

#include "foundation/names.hpp"
#include "dialogs/kontrola_dijaloga.hpp"
#include "menus/kraj_dijalog.hpp"
#include "menus/pocetni_dijalog.hpp"
#include "menus/podesavanje_dijalog.hpp"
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
    buildMainMenu,
    buildGameOver,
    buildDuelDialog,
    buildDuelPlayOverlay,
    [](DialogScene& s) -> GameObject& { return buildFishSelection(s); },
    [](DialogScene& s) -> GameObject& { return buildShop(s); },
    buildSettings,
    [](DialogScene& s) -> GameObject& { return buildTutorial(s, false); },
    [](DialogScene& s) -> GameObject& { return buildTutorial(s, true); },
};

template <class T>
T* dialogBehaviour(GameObject& dijalozi, int number) {
    // The object passed in must carry the switcher. An empty handle or a dialog without a T gives
    // null, which linkDialogs takes as nothing to link.
    auto& list = dijalozi.get<zorvel::KontrolaDijaloga>()->dijalozi;
    GameObject* d = list.at(static_cast<std::size_t>(number)).get();
    return d ? d->get<T>() : nullptr;
}

}  // namespace

GameObject& buildDialogs(Engine& e, Camera& mainCamera) {
    GameObject& root = e.create(std::string(zorvel::names::Dijalozi));
    auto& switcher = root.add<zorvel::KontrolaDijaloga>();
    DialogScene s{e, root, mainCamera};
    // A dialog's number is its place in this list, so the builders run in table order, and moving
    // a line in kDialogs renumbers the dialogs.
    for (Builder build : kDialogs) switcher.dijalozi.push_back(build(s).handle());
    return root;
}

void linkDialogs(GameObject& dijalozi, const DialogLinks& links) {
    using zorvel::KontrolaDijaloga;
    if (auto* menu = dialogBehaviour<zorvel::PocetniDijalog>(dijalozi, KontrolaDijaloga::kGlavniMeni)) {
        // Assigned rather than added to, so linking again does not list the fish twice.
        menu->igrac = {links.fishModel};
        menu->Igrac1PozZaDuel = links.duel.Igrac1PozZaDuel;
        menu->Igrac1Dugme = links.duel.Igrac1Dugme;
        menu->Igrac2Dugme = links.duel.Igrac2Dugme;
        menu->PreprekaGore = links.duel.PreprekaGore;
        menu->PreprekaDole = links.duel.PreprekaDole;
        menu->BlokadazaDuel = links.duel.BlokadazaDuel;
        menu->CPU = links.duel.CPU;
    }
    // The settings get the same fish as the menu, because one hides what the other shows.
    if (auto* settings = dialogBehaviour<zorvel::PodesavanjeDijalog>(dijalozi, KontrolaDijaloga::kPodesavanja)) {
        settings->igrac = {links.fishModel};
        settings->xmlparser = links.texts;
    }
    if (auto* kraj = dialogBehaviour<zorvel::KrajDijalog>(dijalozi, KontrolaDijaloga::kKrajIgre))
        kraj->TrenutniSkorVeliki = links.progres;
}

}  // namespace scenes
