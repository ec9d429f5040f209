// The settings dialog, dialog 6: the sound switch with its two pictures and
// the 19 language buttons, each labelled in its own language and script.

#include <algorithm>

#include "menus/jezici.hpp"
#include "menus/oznaka_jezika.hpp"
#include "menus/oznake_opcija.hpp"
#include "menus/podesavanje_dijalog.hpp"
#include "scenes/art/icons.hpp"
#include "scenes/dialogs_scene.hpp"
#include "scenes/language_scene.hpp"

namespace scenes {

using namespace platform;
using namespace dialogs;
namespace icons = art::icons;

GameObject& buildSettings(DialogScene& s) {
    GameObject& d = dialog(s, "PodesavanjeDijalog");
    auto& settings = d.add<zorvel::PodesavanjeDijalog>();
    settings.kamera = &s.camera;
    auto& marks = d.add<zorvel::OznakaJezika>();
    veil(d, 0.5f);

    GameObject& card = panel(d, "Panel", {0, 0.5f}, {5.8f, 8.0f});
    // Right of the middle: the back button holds the left end of the title's line.
    label(card, "PodesavanjaNaslovTekst", {0.35f, 3.4f}, "Settings", 0.46f, kInk, true);

    GameObject& soundButton =
        button(card, "SoundDugme", {0, 2.5f}, {3.0f, 0.95f}, {.face = kBlue, .label = "Sound", .labelName = "ZvukTekst"});
    // The caption moves right of the picture the button switches.
    if (Obj caption = soundButton.child("ZvukTekst")) caption->transform().setLocalPosition({0.35f, 0, -0.01f});
    settings.SoundOnOff = {picture(soundButton, "ZvukUkljucen", {-0.9f, 0}, icons::soundOn(kWhite), 0.62f).handle(),
                           picture(soundButton, "ZvukIskljucen", {-0.9f, 0}, icons::soundOff(kWhite), 0.62f).handle()};

    label(card, "JezikTekst", {0, 1.77f}, "Language", 0.3f, kMuted, true);
    const int columns = 3;
    const Vec2 size{1.66f, 0.62f}, pitch{1.78f, 0.74f};
    for (std::size_t i = 0; i < zorvel::menus::kJezici.size(); ++i) {
        const auto& j = zorvel::menus::kJezici[i];
        const int n = static_cast<int>(zorvel::menus::kJezici.size());
        const int col = static_cast<int>(i) % columns, line = static_cast<int>(i) / columns;
        // A short last line is centred.
        const int inLine = std::min(columns, n - line * columns);
        const float x = (static_cast<float>(col) - static_cast<float>(inLine - 1) / 2) * pitch.x;
        GameObject& key = button(card, std::string(j.dugme), {x, 1.2f - static_cast<float>(line) * pitch.y}, size,
                                 {.face = kKey, .label = std::string(j.ime), .labelHeight = 0.25f, .ink = kInk});
        // The chosen language wears a gold rim, behind its face.
        const float r = std::min(size.x, size.y) * 0.3f;
        GameObject& ring = picture(key, "Izabran", {0, 0},
                                   {Shape::roundedRect({0, -0.02f}, {size.x + 0.1f, size.y + 0.12f}, r + 0.05f, kGold)}, 1,
                                   order::face);
        ring.transform().setLocalPosition({0, 0, 0.01f});
        ring.setActive(false);
        marks.oznake.push_back(ring.handle());
    }

    const ButtonLook back{.face = kSlate, .icon = icons::back(kWhite), .round = true};
    button(card, "BackDugme", {-2.2f, 3.4f}, {0.85f, 0.85f}, back);

    auto& texts = d.add<zorvel::OznakeOpcija>();
    texts.standardni = kStandardFont;
    texts.arapski = kArabicFont;
    texts.tajlandski = kThaiFont;
    auto keyed = [&](TextLabel& l, std::string key) {
        texts.oznake.push_back(&l);
        texts.kljucevi.push_back(std::move(key));
    };
    // Just under the card, hidden with it.
    GameObject& optionsButton = button(card, "OpcijeDugme", {0, -4.6f}, {3.6f, 0.6f},
                                       {.face = kSlate, .label = "Accessibility", .labelHeight = 0.26f});
    if (Obj caption = optionsButton.child("OpcijeDugmeTekst")) keyed(*caption->get<TextLabel>(), "pristupacnost");

    // The options page, in place of the card while it is open.
    GameObject& page = panel(d, "Opcije", {0, 0.5f}, {5.8f, 5.0f});
    keyed(label(page, "OpcijeNaslovTekst", {0.35f, 1.9f}, "Accessibility", 0.42f, kInk, true), "pristupacnost");
    button(page, "OpcijeNazadDugme", {-2.2f, 1.9f}, {0.85f, 0.85f}, back);
    struct Toggle {
        const char* button;
        const char* english;
        const char* key;
    };
    // In the order of the dialog's options.
    const Toggle toggles[] = {{"SmanjenoKretanjeDugme", "Reduced motion", "smanjenoKretanje"},
                              {"BezbedneBojeDugme", "Colour-blind safe colours", "bezbedneBoje"},
                              {"VeciTekstDugme", "Larger text", "veciTekst"}};
    float y = 0.8f;
    for (const Toggle& t : toggles) {
        GameObject& b = button(page, t.button, {0, y}, {5.0f, 0.85f},
                               {.face = kKey, .label = t.english, .labelHeight = 0.3f, .ink = kInk});
        if (Obj caption = b.child(std::string(t.button) + "Tekst")) {
            caption->transform().setLocalPosition({0.35f, 0, -0.01f});
            keyed(*caption->get<TextLabel>(), t.key);
        }
        // A white box, ticked in the panel's dark while the option is on.
        picture(b, "Okvir", {-2.05f, 0}, {Shape::roundedRect({0, 0}, {0.5f, 0.5f}, 0.08f, kWhite)}, 1, order::icon);
        GameObject& tick = picture(b, "Kvacica", {-2.05f, 0},
                                   {Shape::stroke({{-0.15f, 0.0f}, {-0.04f, -0.12f}, {0.17f, 0.14f}}, 0.08f, kPaper)}, 1,
                                   order::text);
        tick.setActive(false);
        settings.kvacice.push_back(tick.handle());
        y -= 1.0f;
    }
    page.setActive(false);
    settings.karta = card.handle();
    settings.opcije = page.handle();
    return d;
}

}  // namespace scenes
