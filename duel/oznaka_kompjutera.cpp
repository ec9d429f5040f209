/*
 * Fills the computer's label from the text asset of the stored language, afresh at each enabling.
 * The language picks the asset, the level picks the key in it, and the entry found gives both
 * scale and words. A failure at any of these steps leaves the label untouched.
 */
#include "duel/oznaka_kompjutera.hpp"

#include <algorithm>
#include <optional>

#include "foundation/store_keys.hpp"
#include "localisation/jezici.hpp"
#include "localisation/keyed_label.hpp"
#include "localisation/text_asset.hpp"
#include "platform/core/resources.hpp"
#include "platform/store/settings_store.hpp"

namespace zorvel {

using namespace platform;

void OznakaKompjutera::reflect(Reflect<OznakaKompjutera>& r) {
    r.field("tekst", &OznakaKompjutera::tekst).field("nivo", &OznakaKompjutera::nivo);
}

void OznakaKompjutera::awake() {
    // PrimeniJezik multiplies this kept scale, not the current one: a factor of 0.8 applied twice
    // would otherwise shrink the label to 0.64.
    if (TextLabel* l = tekst.get()) osnovnaSkala_ = l->transform().localScale();
}

void OznakaKompjutera::onEnable() { PrimeniJezik(); }

void OznakaKompjutera::PrimeniJezik() {
    TextLabel* l = tekst.get();
    if (!l) return;
    const std::string w = store().getText(keys::jezik);
    // As the language behaviours: only a listed word names an asset; anything else keeps the label as it is.
    if (!jezici::jeJezik(w)) return;
    const std::optional<std::string> text = loadTextResource("Lokalizacija/" + w);
    const std::optional<TextAsset> asset = text ? TextAsset::parse(*text) : std::nullopt;
    // A level outside 1 to 3 takes the nearest: 0 gives index 0, 7 gives index 2.
    const std::string_view key = kKljucevi[std::clamp(nivo, 1, 3) - 1];
    const TextEntry* e = asset ? asset->find(key) : nullptr;
    if (!e) {
        log("No text \"" + std::string(key) + "\" for " + w + "; the computer's label stays as it is");
        return;
    }
    const float f = e->factor ? parseScaleFactor(*e->factor).value_or(1.0f) : 1.0f;
    l->transform().setLocalScale(osnovnaSkala_ * f);
    showEntry(*l, *e, w, {standardni, arapski, tajlandski});
}

}  // namespace zorvel
