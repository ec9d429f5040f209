#include "scenes/duel_scene.hpp"

#include <string>

#include "duel/duel_dijalog.hpp"
#include "duel/kompjuter_pilot.hpp"
#include "duel/kontrola_pobednika_duela.hpp"
#include "duel/kraj_duel_dijalog.hpp"
#include "duel/protivnik.hpp"
#include "duel/touch_logic.hpp"
#include "foundation/names.hpp"
#include "platform/render/renderer.hpp"
#include "scenes/duel_fish.hpp"
#include "scenes/level.hpp"
#include "scenes/pilot_geometry.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

using namespace platform;
using namespace zorvel;

namespace {

// The screen splits between the players where the playfield has its middle.
constexpr float kSplitY = (level::ceilingY + level::floorY) / 2;
// Far enough out to cover any screen the camera shows.
constexpr float kReach = 40;
// In front of everything, so a touch meets an area before what lies behind;
// the blocking panel lies behind everything and takes what meets nothing else.
constexpr float kAreaZ = -3;
constexpr float kPanelZ = 3;

GameObject& label(Engine& e, GameObject& parent, std::string name, std::string text, Vec3 at, bool upsideDown) {
    auto& o = kit::place(e, std::move(name), at, &parent);
    if (upsideDown) o.transform().setLocalRotation(Quat::axisAngle({0, 0, 1}, 180));
    auto& t = o.add<TextLabel>();
    t.setText(std::move(text));
    t.characterSize = 0.34f;
    t.bold = true;
    t.material().color = Color::hex(0x1d4466);  // the deep water's blue, clear on the pale bands
    t.sortingOrder = 60;
    return o;
}

enum Side { kBottomHalf, kTopHalf, kWholeScreen };

// A player's part of the screen: a ray target, with a label at its edge.
GameObject& touchArea(Engine& e, std::string name, Side side, const std::string& text) {
    const bool top = side == kTopHalf;
    const float centreY = side == kWholeScreen ? kSplitY : top ? kSplitY + kReach / 2 : kSplitY - kReach / 2;
    auto& area = kit::place(e, std::move(name), {0, centreY, kAreaZ});
    kit::box(area, {kReach, side == kWholeScreen ? 2 * kReach : kReach, 0.2f}, true);
    // The label sits just inside the screen's edge on the player's side.
    const float edge = top ? level::cameraSize - 0.3f : -level::cameraSize + 0.36f;
    label(e, area, area.name() + "Tekst", text, {0, edge - centreY, 0}, top);
    area.setActive(false);
    return area;
}

// The duel dialog is built with the other dialogs, before the objects it hides.
void connectDuelDialog(Engine& e, const DuelObjects& d) {
    DuelDijalog* dialog = nullptr;
    Obj progres;
    e.forEachObjectBuilt([&](GameObject& o) {
        if (auto* dd = o.get<DuelDijalog>()) dialog = dd;
        if (o.name() == "progres") progres = o.handle();
    });
    if (!dialog) return;
    dialog->igrac1Dugme = d.Igrac1Dugme;
    dialog->igrac2Dugme = d.Igrac2Dugme;
    dialog->progress = progres;
    e.forEachObjectBuilt([&](GameObject& o) {
        if (auto* kraj = o.get<KrajDuelDijalog>()) kraj->progress = progres;
    });
}

}  // namespace

DuelObjects buildDuelScene(Engine& e, Camera& mainCamera, GameObject& playerFish, GameObject& ceiling,
                           GameObject& floor) {
    DuelObjects d;
    const duel::Protivnik who = duel::savedOpponent(e.store());
    const bool computer = duel::computerPlays(who);
    GameObject& second = who == duel::Protivnik::Lako ? buildComputerFish(e) : buildSecondPlayerFish(e);
    if (duel::pilotPlays(who)) {
        // On the fish: it thinks only while the fish is out.
        auto& hand = kit::place(e, "KompjuterPilot", {}, &second).add<KompjuterPilot>();
        hand.geometry = secondPlayerPilotGeometry();
        hand.pace = duel::levelPace(who);
    }
    d.CPU = second.handle();
    d.Igrac1PozZaDuel = playerFish.handle();
    // Not found by name: objects of a scene still being built are not found yet.
    d.PreprekaGore = ceiling.handle();
    d.PreprekaDole = floor.handle();

    // Against the computer the first player's area is the whole screen.
    d.Igrac1Dugme = touchArea(e, "Igrac1Dugmme", computer ? kWholeScreen : kBottomHalf, "PLAYER 1 · A").handle();
    if (computer) {
        // No second player: the computer's side only says who flies there.
        auto& side = kit::place(e, "Igrac2CPU", {0, kSplitY, kAreaZ});
        label(e, side, "Igrac2CPUTekst", "CPU", {0, level::cameraSize - 0.3f - kSplitY, 0}, false);
        side.setActive(false);
        d.Igrac2Dugme = side.handle();
    } else {
        d.Igrac2Dugme = touchArea(e, "Igrac2Dugmme", kTopHalf, "PLAYER 2 · L").handle();
    }

    auto& panel = kit::place(e, "BlokadazaDuel", {0, 0, kPanelZ});
    kit::box(panel, {kReach, kReach, 0.2f}, true);
    panel.setActive(false);
    d.BlokadazaDuel = panel.handle();

    kit::place(e, "TouchLogic", {}).add<TouchLogic>().kamera = &mainCamera;

    connectDuelDialog(e, d);

    auto& outcome = kit::place(e, std::string(names::KontrolaPobednikaDuela), {}).add<KontrolaPobednikaDuela>();
    outcome.igrac1 = playerFish.handle();
    outcome.igrac2 = second.handle();
    return d;
}

}  // namespace scenes
