#include "duel/kraj_duel_dijalog.hpp"

#include "duel/duel_dijalog.hpp"
#include "foundation/names.hpp"
#include "foundation/store_keys.hpp"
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
        .field("tekstPoraza", &KrajDuelDijalog::tekstPoraza);
}

void KrajDuelDijalog::start() {
    flags::PocetniDijalog::duel = false;
    if (progress) progress->setActive(false);
    const DuelWins w = readDuelWins(store());
    // The words of the language on, as the far half's end texts have them;
    // English where the scene gives no such text.
    auto word = [](const Ref<TextLabel>& from, const char* english) {
        return from && !from->text().empty() ? from->text() : std::string(english);
    };
    if (w.firstPlayerWon())
        text->setText(word(tekstPobede, "You Win"));
    else if (w.secondSideWon())
        text->setText(word(tekstPoraza, "You Lose"));
}

void KrajDuelDijalog::update() {
    if (!input().pointerDown()) return;
    const std::string name = dialogs::touchRay(*kamera, input().pointerPosition());
    if (name.find("MenuDugme") != std::string::npos) {
        flags::DuelDijalog::nastaviduel = false;
        loadScene(scene::glavna);
    } else if (name.find("NextDugme") != std::string::npos) {
        flags::DuelDijalog::nastaviduel = true;
        store().setInt(keys::BrojPobedaIgrac, 0);
        store().setInt(keys::BrojPobedaCPU, 0);
        loadScene(scene::glavna);
    }
}

}  // namespace zorvel
