/*
 * Shows the outcome of a decided duel and leaves the screen again. Start reads the stored win
 * counts once and writes the verdict; after that every frame only waits for a press. Both buttons
 * reload the main scene and differ in what they leave behind for it: the nastaviduel flag, and the
 * counts, which the next-duel button sets to zero.
 */
#include "duel/kraj_duel_dijalog.hpp"

#include "duel/duel_dijalog.hpp"
#include "foundation/names.hpp"
#include "foundation/store_keys.hpp"
#include "localisation/jezici.hpp"
#include "dialogs/dijalog.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"

namespace zorvel {

using namespace platform;

void KrajDuelDijalog::reflect(Reflect<KrajDuelDijalog>& r) {
    r.field("progress", &KrajDuelDijalog::progress)
        .field("text", &KrajDuelDijalog::text)
        .field("kamera", &KrajDuelDijalog::kamera)
        .field("tekstPobede", &KrajDuelDijalog::tekstPobede)
        .field("tekstPoraza", &KrajDuelDijalog::tekstPoraza)
        .field("tekstPobedeTajlandski", &KrajDuelDijalog::tekstPobedeTajlandski)
        .field("tekstPorazaTajlandski", &KrajDuelDijalog::tekstPorazaTajlandski);
}

void KrajDuelDijalog::start() {
    flags::PocetniDijalog::duel = false;
    if (progress) progress->setActive(false);
    const DuelWins w = readDuelWins(store());
    // The words of the language on, in its font, as the far half's end texts
    // (in Thai, their twins) have them; English where the scene gives no such text.
    const bool thai = store().getText(keys::jezik) == jezici::kTajlandski;
    // A missing or empty source label falls back to the English words and leaves the font as it
    // was.
    auto say = [&](const Ref<TextLabel>& own, const Ref<TextLabel>& twin, const char* english) {
        const Ref<TextLabel>& from = thai ? twin : own;
        if (!from || from->text().empty()) return text->setText(english);
        text->setFont(Font{from->fontName(), from->script});
        text->setText(from->text());
    };
    // When neither side has won, the label keeps the text it already has.
    if (w.firstPlayerWon())
        say(tekstPobede, tekstPobedeTajlandski, "You Win");
    else if (w.secondSideWon())
        say(tekstPoraza, tekstPorazaTajlandski, "You Lose");
}

void KrajDuelDijalog::update() {
    if (!input().pointerDown()) return;
    const std::string name = dialogs::touchRay(*kamera, input().pointerPosition());
    // The match is on part of the name, so an object whose name merely contains the word counts as
    // the button too.
    if (name.find("MenuDugme") != std::string::npos) {
        flags::DuelDijalog::nastaviduel = false;
        loadScene(scene::glavna);
    } else if (name.find("NextDugme") != std::string::npos) {
        flags::DuelDijalog::nastaviduel = true;
        // The counts live in the store, which a scene load does not clear, so they are set back
        // here for the new duel.
        store().setInt(keys::BrojPobedaIgrac, 0);
        store().setInt(keys::BrojPobedaCPU, 0);
        loadScene(scene::glavna);
    }
}

}  // namespace zorvel
