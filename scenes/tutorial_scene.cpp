// The tutorial, dialogs 7 and 8: one panel over the whole view showing how to
// play (tap to swim up, touch the walls, keep off the spikes); a tap on it
// starts the round. Dialog 8 is the Thai layout, its lines on labels of its own.

#include "menus/tutorijal_skripta.hpp"
#include "platform/physics/physics.hpp"
#include "scenes/art/art.hpp"
#include "scenes/art/fish_art.hpp"
#include "scenes/art/icons.hpp"
#include "scenes/dialogs_scene.hpp"
#include "scenes/thai_texts.hpp"

namespace scenes {

using namespace platform;
using namespace dialogs;
namespace icons = art::icons;

GameObject& buildTutorial(DialogScene& s, bool thai) {
    GameObject& d = dialog(s, thai ? "TutorijalDijalogTajlandski" : "TutorijalDijalog");
    d.add<zorvel::TutorijalSkripta>().kamera = &s.camera;
    veil(d, 0.45f);

    // The whole view is the panel: a tap anywhere on it goes on.
    GameObject& card = panel(d, "TutorijalPanel", {0, 0.3f}, {5.2f, 6.4f});
    auto& box = card.add<BoxCollider>();
    box.setSize({6.4f, 11.2f, 0.2f});
    box.setTrigger(true);
    box.setCenter({0, -0.3f, 0});

    // The two lines are the language slots' own labels; the Thai layout has
    // its lines in Thai on labels of its own.
    const std::string line1 = thai ? thaiEntryTexts()[25] : "Tap to swim up";
    const std::string line2 = thai ? thaiEntryTexts()[22] : "Touch a wall to score.\nDodge the spikes!";

    // Tap: the finger, and the fish rising.
    picture(card, "Prst", {-1.2f, 1.75f}, icons::hand(kMuted), 1.1f);
    picture(card, "Riba", {0.9f, 1.45f}, art::fishPicture(art::fishModel(1)), 1.4f);
    picture(card, "Strelica", {0.9f, 2.25f}, {Shape::stroke({{0, -0.25f}, {0, 0.25f}}, 0.08f, kOrange),
                                            Shape::polygon({{-0.18f, 0.2f}, {0.18f, 0.2f}, {0, 0.42f}}, kOrange)});
    label(card, thai ? "UputstvoTajlandski1" : "UputstvoTekst1", {0, 0.55f}, line1, 0.4f, kInk, true);

    // A wall scores, spikes end the round.
    picture(card, "Zid", {-1.25f, -0.75f}, {Shape::roundedRect({0, 0}, {0.24f, 1.0f}, 0.05f, kMuted)});
    picture(card, "Plus", {-0.6f, -0.75f}, {Shape::roundedRect({0, 0}, {0.36f, 0.1f}, 0.04f, kTeal),
                                            Shape::roundedRect({0, 0}, {0.1f, 0.36f}, 0.04f, kTeal)});
    picture(card, "Bodlje", {0.9f, -0.75f},
            {Shape::polygon({{-0.45f, -0.25f}, {-0.22f, 0.3f}, {0, -0.25f}}, kMuted),
             Shape::polygon({{0, -0.25f}, {0.22f, 0.3f}, {0.45f, -0.25f}}, kMuted),
             Shape::stroke({{-0.5f, 0.4f}, {0.5f, -0.35f}}, 0.08f, kPink), Shape::stroke({{-0.5f, -0.35f}, {0.5f, 0.4f}}, 0.08f, kPink)});
    label(card, thai ? "UputstvoTajlandski2" : "UputstvoTekst2", {0, -1.95f}, line2, 0.34f, kInk);
    return d;
}

}  // namespace scenes
