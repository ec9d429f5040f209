// The game-over dialog, dialog 1: a card with the round's score large, the
// best score, the coins and the count of games below, and Restart and Share.

#include "menus/kraj_dijalog.hpp"
#include "scenes/art/art.hpp"
#include "scenes/art/icons.hpp"
#include "scenes/dialogs_scene.hpp"

namespace scenes {

using namespace platform;
using namespace dialogs;
namespace icons = art::icons;

namespace {

// A small figure: a picture, its value and a caption under it.
TextLabel& stat(GameObject& card, const char* name, const char* captionName, const char* caption, float x,
               std::vector<Shape> icon) {
    picture(card, std::string(name) + "Slika", {x, -0.25f}, std::move(icon), 0.55f);
    auto& value = label(card, name, {x, -0.85f}, "0", 0.46f, kInk, true);
    label(card, captionName, {x, -1.35f}, caption, 0.24f, kMuted);
    return value;
}

}  // namespace

GameObject& buildGameOver(DialogScene& s) {
    GameObject& d = dialog(s, "KrajDijalog");
    auto& kraj = d.add<zorvel::KrajDijalog>();
    kraj.kamera = &s.camera;
    veil(d, 0.5f);

    GameObject& card = panel(d, "Panel", {0, 0.5f}, {5.4f, 5.9f});
    label(card, "KrajIgreTekst", {0, 2.35f}, "Game Over", 0.5f, kInk, true);
    // Apart enough that larger text keeps them apart too.
    label(card, "SkorTekst", {0, 1.81f}, "Score", 0.28f, kMuted);
    kraj.trenutniSkor = &label(card, "trenutniSkor", {0, 0.9f}, "0", 1.2f, kOrange, true);

    kraj.BestSkor = &stat(card, "BestSkor", "BestSkorTekst", "Best", -1.65f, icons::leaderboard(kGold));
    kraj.Novcici = &stat(card, "Novcici", "NovciciTekst", "Coins", 0, art::coin(0.42f));
    kraj.UkupnoSesija = &stat(card, "UkupnoSesija", "SesijeTekst", "Games", 1.65f, icons::play(kMuted));

    // Room for the longer words of other languages, with air at the ends.
    constexpr float kCaptionHeight = 0.29f;
    button(card, "RestartDugme", {-1.33f, -2.25f}, {2.55f, 0.95f},
           {.face = kOrange, .icon = icons::restart(kWhite), .label = "Play again", .labelName = "RestartTekst",
            .labelHeight = kCaptionHeight});
    button(card, "ShareDugme", {1.33f, -2.25f}, {2.55f, 0.95f},
           {.face = kTeal, .icon = icons::share(kWhite), .label = "Share", .labelName = "ShareTekst",
            .labelHeight = kCaptionHeight});
    return d;
}

}  // namespace scenes
