// The first scene, loaded once at launch: first-run defaults and the sound player.

#include "foundation/names.hpp"
#include "foundation/prvascena.hpp"
#include "foundation/sound_clips.hpp"
#include "duel/padovi_igraca.hpp"
#include "menus/fokus_menija.hpp"
#include "menus/pauza_igre.hpp"
#include "platform/audio/audio.hpp"
#include "round/pustanje_zvukova.hpp"
#include "scenes/first_scene_parts.hpp"
#include "scenes/label_room.hpp"
#include "scenes/language_scene.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/scenes.hpp"
#include "scenes/services_scene.hpp"
#include "scenes/sorting_layers.hpp"

namespace scenes {

using namespace platform;
using namespace zorvel;

// Every object is placed at the scene's root, so the steps depend on each other only where one is
// handed another's result or works on what is already built.
void buildFirstScene(Engine& e) {
    kit::place(e, "PrvaScena", {}).add<prvascena>();

    auto& zvuci = kit::place(e, std::string(names::Zvuci), {});
    auto& player = zvuci.add<PustanjeZvukova>();
    // Each clip gets its own AudioSource on the one object. The sources are appended in table
    // order, so a clip's place in kClips sets its place in dugmici, and reordering the table
    // reorders that list.
    for (const auto& numbered : sound::kClips) {
        auto& source = zvuci.add<AudioSource>();
        source.clip = std::string(numbered.clip);
        player.dugmici.emplace_back(&source);
    }

    addServiceObjects(e);
    kit::place(e, PauzaIgre::kObjekat, {}).add<PauzaIgre>();
    kit::place(e, "Fokus", {}).add<FokusMenija>();
    kit::place(e, "Padovi", {}).add<PadoviIgraca>();
    // The bridge is built first, as the argument, so the loading screen has a live object to keep.
    buildLoadingScreen(e, &buildHostBridge(e));

    addFirstSceneLanguage(e);  // last: it binds the loading screen's label
    fitLabelsToTheirRoom(e);
}

// Hands over the two builders without calling them here. The sorting layers come first, so they
// are in place before either builder runs.
void registerAll(Engine& engine) {
    giveSortingLayers(engine);
    engine.registerScene(std::string(scene::prvascena), buildFirstScene);
    engine.registerScene(std::string(scene::glavna), buildMainScene);
}

}  // namespace scenes
