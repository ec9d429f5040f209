/*
 * Refills a list of labels in the stored language: the word picks the asset, each label's key
 * picks the entry, and showEntry puts it on the label with the three fonts.
 */
#include "menus/oznake_opcija.hpp"

#include <optional>

#include "foundation/store_keys.hpp"
#include "localisation/jezici.hpp"
#include "localisation/keyed_label.hpp"
#include "localisation/text_asset.hpp"
#include "platform/core/resources.hpp"
#include "platform/store/settings_store.hpp"

namespace zorvel {

using namespace platform;

void OznakeOpcija::reflect(Reflect<OznakeOpcija>&) {}

void OznakeOpcija::PrimeniJezik() {
    const std::string w = store().getText(keys::jezik);
    // Only a listed word names an asset; anything else keeps the labels as they are.
    if (!jezici::jeJezik(w)) return;
    const std::optional<std::string> text = loadTextResource("Lokalizacija/" + w);
    const std::optional<TextAsset> asset = text ? TextAsset::parse(*text) : std::nullopt;
    // Labels and keys pair by index and the shorter list ends the loop.
    for (std::size_t i = 0; i < oznake.size() && i < kljucevi.size(); ++i) {
        TextLabel* l = oznake[i].get();
        if (!l) continue;
        // Without a readable asset each label takes the log path below and keeps its text.
        const TextEntry* e = asset ? asset->find(kljucevi[i]) : nullptr;
        if (!e) {
            log("No text \"" + kljucevi[i] + "\" for " + w + "; the label stays as it is");
            continue;
        }
        showEntry(*l, *e, w, {standardni, arapski, tajlandski});
    }
}

}  // namespace zorvel
