#include "scenes/duel_dialogs_scene.hpp"

#include <array>
#include <string>

#include "duel/duel_dijalog.hpp"
#include "duel/duel_igra_dijalog.hpp"
#include "duel/kraj_duel_dijalog.hpp"
#include "duel/oznaka_kompjutera.hpp"
#include "duel/protivnik.hpp"
#include "scenes/art/duel_art.hpp"
#include "scenes/art/icons.hpp"
#include "scenes/language_scene.hpp"
#include "scenes/level.hpp"

namespace scenes {

using namespace platform;
using namespace dialogs;
namespace duelArt = art::duel;

namespace {

// Both halves are laid out about the playfield's middle; the second
// player's half is the first's turned half a circle.
constexpr float kMiddleY = (level::ceilingY + level::floorY) / 2;
// Heights below the middle, as each player sees their own half. Each fish
// waits about 0.9 below the middle on its own half, so the texts start
// under it; the foot stays above the far player's ceiling.
constexpr float kHeadlineY = -1.55f;
constexpr float kChooserY = -2.3f;
constexpr float kStarsY = -3.1f;
constexpr float kEndButtonsY = -4.05f;
constexpr float kFootY = -4.2f;
constexpr float kStarGap = 0.95f;
constexpr float kStarRadius = 0.38f;
constexpr Color kStarGold = Color::hex(0xffd23f);
constexpr Color kStarRim = Color::hex(0xd08a00);

GameObject& group(GameObject& parent, std::string name, bool turned) {
    auto& g = parent.engine().create(std::move(name), &parent);
    g.transform().setLocalPosition({0, kMiddleY, 0});
    if (turned) g.transform().setLocalRotation(Quat::axisAngle({0, 0, 1}, 180));
    return g;
}

GameObject& picture(GameObject& parent, std::string name, Vec3 at, std::vector<Shape> shapes, int sortingOrder) {
    auto& o = parent.engine().create(std::move(name), &parent);
    o.transform().setLocalPosition(at);
    auto& r = o.add<ShapeRenderer>();
    r.shapes = std::move(shapes);
    r.sortingLayer = "Prvi";
    r.sortingOrder = sortingOrder;
    return o;
}

// Three empty places and the three stars that light in them, one per win.
std::array<Obj, 3> starRow(GameObject& side, const std::string& prefix, float y, float radius, float gap, Color slot) {
    std::array<Obj, 3> lit;
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1) * gap;
        picture(side, prefix + "Mesto" + std::to_string(i), {x, y, 0}, duelArt::starSlot(radius, slot), order::face);
        auto& star = picture(side, prefix + std::to_string(i), {x, y, -0.01f}, duelArt::star(radius, kStarGold, kStarRim), order::icon);
        star.setActive(false);
        lit[static_cast<std::size_t>(i)] = star.handle();
    }
    return lit;
}

ButtonLook roundButton(Color face, std::vector<Shape> icon) {
    return {.face = face, .icon = std::move(icon), .round = true};
}

// Menu and next duel, for one player, on their half.
void endButtons(GameObject& side, const char* menu, const char* next) {
    button(side, menu, {-0.85f, kEndButtonsY}, {0.95f, 0.95f}, roundButton(kSlate, art::icons::back(kWhite)));
    button(side, next, {0.85f, kEndButtonsY}, {0.95f, 0.95f}, roundButton(kOrange, art::icons::restart(kWhite)));
}

GameObject& hidden(GameObject& o) {
    o.setActive(false);
    return o;
}

}  // namespace

GameObject& buildDuelDialog(DialogScene& s) {
    GameObject& d = dialog(s, "DuelDijalog");
    auto& dd = d.add<zorvel::DuelDijalog>();
    dd.kamera = &s.camera;
    veil(d, 0.42f);

    GameObject& mine = group(d, "Igrac1Strana", false);
    GameObject& theirs = group(d, "Igrac2Strana", true);
    dd.zvezdiceIgrac1 = starRow(mine, "ZvezdaIgrac1", kStarsY, kStarRadius, kStarGap, kWhite);
    dd.zvezdiceIgrac2 = starRow(theirs, "ZvezdaIgrac2", kStarsY, kStarRadius, kStarGap, kWhite);

    // While the duel goes on.
    auto inDuel = [&](GameObject& side, const char* name, float y, const char* text, float height, bool bold) {
        dd.textoviuTokuDuela.push_back(label(side, name, {0, y}, text, height, kWhite, bold).gameObject().handle());
    };
    const zorvel::duel::Protivnik who = zorvel::duel::savedOpponent(s.engine.store());
    const bool computer = zorvel::duel::computerPlays(who);
    // Against the computer nobody taps on its half: its prompts stay out of sight
    // (hidden with their group, whatever a language switch does to them), and a
    // label names the computer and its level, upright for the player across.
    GameObject* prompts = &theirs;
    if (computer) {
        prompts = &s.engine.create("Igrac2Upute", &theirs);
        prompts->setActive(false);
    }
    inDuel(mine, "TekstDuelDo3", kHeadlineY, "First to 3 wins", 0.42f, true);
    inDuel(*prompts, "TekstDuelNastavi", kHeadlineY, "Tap to continue", 0.42f, true);
    inDuel(mine, "TekstIgrac1", kFootY, "Tap here to swim", 0.34f, false);
    inDuel(*prompts, "TekstIgrac2", kFootY, "Tap here to swim", 0.34f, false);
    if (computer) {
        static constexpr const char* kEnglish[3] = {"Computer · Easy", "Computer · Normal", "Computer · Hard"};
        const int level = static_cast<int>(who);
        TextLabel& name = label(theirs, "TekstKompjuter", {0, kHeadlineY}, kEnglish[level - 1], 0.42f, kWhite, true);
        name.transform().setLocalRotation(Quat::axisAngle({0, 0, 1}, 180));
        auto& o = name.gameObject().add<zorvel::OznakaKompjutera>();
        o.tekst = &name;
        o.nivo = level;
        o.standardni = kStandardFont;
        o.arapski = kArabicFont;
        o.tajlandski = kThaiFont;
        dd.textoviuTokuDuela.push_back(name.gameObject().handle());
    }

    dd.draw1 = hidden(label(mine, "TekstNereseno1", {0, kChooserY}, "Draw", 0.5f, kGold, true).gameObject()).handle();
    dd.draw2 = hidden(label(theirs, "TekstNereseno2", {0, kChooserY}, "Draw", 0.5f, kGold, true).gameObject()).handle();

    // The second side's chooser: its face says who flies there now.
    const ButtonLook chooser{.face = computer ? kPurple : kTeal,
                             .icon = computer ? duelArt::computer(kWhite) : duelArt::twoPlayers(kWhite),
                             .iconScale = 0.5f};
    // The picture alone says it, in every language.
    GameObject& control = button(mine, "ProtivnikDugme", {0, kChooserY}, {2.1f, 0.7f}, chooser);
    dd.izborProtivnika = control.handle();
    // Beside the computer, its level: one, two or three dots.
    if (computer) picture(control, "ProtivnikNivo", {0.62f, 0, -0.01f}, duelArt::levelDots(static_cast<int>(who), kWhite), order::icon);

    // The end of the duel: each player reads their own result; the winner's half holds the cup.
    // Each end text is itself the object the duel shows, with the cup riding on it: the
    // language texts hide these labels after a language switch, and the duel shows them again.
    GameObject& theirHalf = group(d, "KrajDuelaIgrac2Strana", true);
    GameObject& firstWon = hidden(label(theirHalf, "TekstPoraz", {0, kHeadlineY}, "You Lose", 0.62f, kWhite, true).gameObject());
    // The cup stands upright on the first player's half: undo the turn of the far half.
    GameObject& firstCup = picture(firstWon, "Pehar", {0, -(kChooserY + kHeadlineY), 0.01f}, duelArt::trophy(), order::icon);
    firstCup.transform().setLocalRotation(Quat::axisAngle({0, 0, 1}, 180));
    firstCup.transform().setLocalScale({0.8f, 0.8f, 1});

    GameObject& secondWon = hidden(label(theirHalf, "TekstPobeda", {0, kHeadlineY}, "You Win", 0.62f, kGold, true).gameObject());
    picture(secondWon, "Pehar", {0, kChooserY - kHeadlineY, 0.01f}, duelArt::trophy(), order::icon)
        .transform()
        .setLocalScale({0.8f, 0.8f, 1});
    dd.textoviKrajDuela = {firstWon.handle(), secondWon.handle()};
    dd.textoviKrajDuelaTajlandski = {firstWon.handle(), secondWon.handle(), dd.draw1, dd.draw2};

    // The first player's end: "You Win" or "You Lose", acting at the press.
    GameObject& end = hidden(group(d, "KrajDuelDijalog", false));
    auto& kraj = end.add<zorvel::KrajDuelDijalog>();
    kraj.kamera = &s.camera;
    kraj.text = &label(end, "KrajDuelTekst", {0, kHeadlineY}, "", 0.62f, kWhite, true);
    kraj.tekstPobede = secondWon.get<TextLabel>();
    kraj.tekstPoraza = firstWon.get<TextLabel>();
    endButtons(end, "MenuDugme", "NextDugme");
    GameObject& theirEnd = hidden(group(d, "KrajDuelaGore", true));
    endButtons(theirEnd, "MenuGoreDugme", "NextGoreDugme");
    dd.DugmicizaKrajDuela = {end.handle(), theirEnd.handle()};
    return d;
}

GameObject& buildDuelPlayOverlay(DialogScene& s) {
    GameObject& d = dialog(s, "DuelIgra");
    auto& overlay = d.add<zorvel::DuelIgraDijalog>();
    // Each player's wins in the band at their edge of the screen.
    GameObject& mine = group(d, "Igrac1Pobede", false);
    GameObject& theirs = group(d, "Igrac2Pobede", true);
    constexpr float kBottomBandY = -4.55f, kTopBandY = 4.72f;
    overlay.zvezdiceIgrac1 = starRow(mine, "MalaZvezdaIgrac1", kBottomBandY - kMiddleY, 0.2f, 0.5f, kInk);
    overlay.zvezdiceIgrac2 = starRow(theirs, "MalaZvezdaIgrac2", kMiddleY - kTopBandY, 0.2f, 0.5f, kInk);
    return d;
}

}  // namespace scenes
