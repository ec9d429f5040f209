// The main scene "glavna": the playfield, the player's fish, the camera and
// the objects the fish talks to.

#include "foundation/accessibility.hpp"
#include "foundation/names.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "round/kontrola_ribe.hpp"
#include "round/menjanje_pozadine_kamere.hpp"
#include "round/menjanje_pozadine_prepreka.hpp"
#include "round/prepreke_levo_desno.hpp"
#include "scenes/dialogs_scene.hpp"
#include "scenes/duel_scene.hpp"
#include "scenes/fish.hpp"
#include "scenes/label_room.hpp"
#include "scenes/language_scene.hpp"
#include "scenes/level.hpp"
#include "scenes/looks.hpp"
#include "scenes/palettes.hpp"
#include "scenes/pickups.hpp"
#include "scenes/playfield.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/scenes.hpp"
#include "scenes/screen_fit.hpp"

namespace scenes {

using namespace platform;
using namespace zorvel;

// Works outwards from the camera, because later steps take references to earlier objects: the edge
// anchors, the dialogs and the duel need the camera, and the duel also needs the fish, the ceiling
// and the floor.
void buildMainScene(Engine& e) {
    auto& cameraObject = kit::place(e, "Main Camera", {0, 0, -10});
    auto& camera = cameraObject.add<Camera>();
    camera.orthographicSize = level::cameraSize;
    // A round starts in the set the option asks for; the changers follow the option from then on.
    camera.backgroundColor = palettes::background(access::colourSafe(e))[0];
    fitTallScreens(camera);
    auto& pozadina = cameraObject.add<menjanjePozadineKamere>();
    // Both sets are copied in full, 25 entries each, so an index names the same step of the
    // journey in either one.
    pozadina.boja.assign(palettes::background().begin(), palettes::background().end());
    pozadina.bojaBezbedna.assign(palettes::safeBackground().begin(), palettes::safeBackground().end());
    pozadina.kamera = &camera;
    auto& piecesChanger = cameraObject.add<menjanjePozadinePrepreka>();
    piecesChanger.boja.assign(palettes::obstacles().begin(), palettes::obstacles().end());
    piecesChanger.bojaBezbedna.assign(palettes::safeObstacles().begin(), palettes::safeObstacles().end());

    Playfield field = buildPlayfield(e);
    // The anchors go on switched off, so ceiling and floor keep the heights buildPlayfield gave
    // them until the anchors are enabled.
    anchorCeilingAndFloor(*field.ceiling, *field.floor, camera);

    auto& prepreke = kit::place(e, "Prepreke", {});
    auto& layout = prepreke.add<PreprekeLevoDesno>();
    // Index k stands at the same height in both lists, since each row takes its y from
    // level::slotY(k).
    layout.preprekeDesno = field.obstaclesRight;
    layout.preprekeLevo = field.obstaclesLeft;

    // The score, large and faint behind the playfield; shown when the round starts.
    auto& progres = kit::place(e, "progres", {0, 2.2f, 5});
    auto& score = progres.add<TextLabel>();
    score.characterSize = 2.2f;
    score.bold = true;
    score.material().color = Color{1, 1, 1, 0.92f};
    score.sortingLayer = "Zadnji";
    score.sortingOrder = 10;
    // The disc is a child of the score object, so it is hidden and shown with it. Both use the
    // layer "Zadnji", where its order 5 keeps it behind the number's 10.
    looks::scoreBackdrop(kit::place(e, "pozadinaSkora", {0, 0, 0.5f}, &progres));
    progres.setActive(false);

    GameObject& dijalozi = buildDialogs(e, camera);

    FishParts parts = buildPlayerFish(e);
    buildModelSwitcher(e, parts.models);
    auto& fish = parts.fish->add<KontrolaRibe>();
    fish.Prepreke = prepreke.handle();
    fish.progres = progres.handle();
    fish.mehurici = parts.bubbles;
    fish.rep = parts.rep;
    fish.glavnaKamera = &camera;
    // This looks the Animator up and adds none, so buildPlayerFish has to run first.
    fish.anim = parts.fish->get<Animator>();
    fish.ProgressTxt = &score;
    fish.pomoc = coinTemplate();
    fish.tekstposleSkupljenogNovcica = coinTextTemplate();

    DuelObjects duel = buildDuelScene(e, camera, *parts.fish, *field.ceiling, *field.floor);

    GameObject& texts = addMainSceneLanguage(e);  // last: it binds the labels every dialog has built
    // The dialogs were built before the fish, the duel and the language object existed, so their
    // references are filled in here.
    linkDialogs(dijalozi, {progres.handle(), parts.fish->child("model"), texts.handle(), duel});
    // Runs after the dialogs, the duel and the language object, when their labels are in place.
    fitLabelsToTheirRoom(e);
}

}  // namespace scenes
