// The main menu, dialog 0: the title over the resting fish, the coin balance
// in the top band, a large Start, and the row of round buttons on the floor band.

#include "menus/pocetni_dijalog.hpp"
#include "menus/sortiraj_dugmice.hpp"
#include "scenes/art/icons.hpp"
#include "scenes/dialogs_scene.hpp"

namespace scenes {

using namespace platform;
using namespace dialogs;
namespace icons = art::icons;

namespace {
// Just under the floor's spikes, clear of the banner strip below on every screen.
constexpr float kRowY = -4.0f;
}  // namespace

GameObject& buildMainMenu(DialogScene& s) {
    GameObject& d = dialog(s, "PocetniDijalog");
    auto& menu = d.add<zorvel::PocetniDijalog>();
    menu.kamera = &s.camera;
    auto& row = d.add<zorvel::SortirajDugmice>();
    row.HudCamera = &s.camera;

    // The title, with a soft shadow.
    label(d, "NaslovSenka", {0.05f, 2.75f}, "Zorvel", 1.25f, Color{0, 0, 0.08f, 0.35f}, true).sortingOrder = order::text - 1;
    label(d, "Naslov", {0, 2.8f}, "Zorvel", 1.25f, kWhite, true);

    menu.novcici1 = &coinBadge(d, "Novcici", {-2.45f, 4.95f});

    button(d, "StartDugme", {0, -1.25f}, {1.9f, 1.9f}, {.face = kOrange, .icon = icons::play(kWhite), .round = true});
    label(d, "StartTekst", {0, -2.55f}, "Play", 0.36f, kWhite, true);

    struct RowButton {
        const char* name;
        Color face;
        std::vector<Shape> icon;
    };
    const RowButton buttons[] = {
        {"DuelDugme", kPink, icons::duel(kWhite)},
        {"LeaderBoardDugme", kGold, icons::leaderboard(kWhite)},
        {"PodesavanjaDugme", kSlate, icons::gear(kWhite)},
        {"IzborRibicaDugme", kTeal, icons::fish(kWhite)},
        {"ShopDugme", Color::hex(0x43b55b), icons::shop(kWhite)},
        {"MoreGamesDugme", kPurple, icons::moreGames(kWhite)},
        {"PrivacyDugme", kBlue, icons::privacy(kWhite)},
    };
    for (const auto& b : buttons) {
        GameObject& o = button(d, b.name, {0, kRowY}, {0.74f, 0.74f}, {.face = b.face, .icon = b.icon, .round = true});
        row.Dugmici.push_back(o.handle());
        if (std::string_view(b.name) == "DuelDugme") menu.duelDugme = o.handle();
    }
    return d;
}

}  // namespace scenes
