/*
 * Turns the stored language word into texts, scales and a font on a set of labels. primeniJezik
 * checks the word, then loads and parses its asset, before it touches a label, so a refusal leaves
 * the labels as they were. The base scales must have been recorded by then, because a slot without
 * one is skipped. The Thai flag outlives each call and tells the next one whether the ordinary set
 * has to be shown again.
 */
#include "localisation/language_labels.hpp"

#include "foundation/store_keys.hpp"
#include "localisation/jezici.hpp"
#include "localisation/text_asset.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/utf8.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/text/text_shaping.hpp"

namespace zorvel {

using namespace platform;

std::string printableForLog(std::string_view word) { return forLogLine(word, 32); }

// Must run before a language is applied: run afterwards, it would take scaled values as the base,
// and a factor of 0.8 would compound to 0.64 at the next change.
void LanguageLabels::zapamtiOsnovneSkale() {
    const std::size_t n = brojkeZaTekstove.size();
    velicineX.assign(n, 1.0f);
    velicineY.assign(n, 1.0f);
    velicineZ.assign(n, 1.0f);
    for (std::size_t i = 0; i < n && i < Tekstovi.size(); ++i) {
        TextLabel* label = Tekstovi[i].get();
        if (!label) continue;
        const Vec3 s = label->gameObject().transform().localScale();
        velicineX[i] = s.x;
        velicineY[i] = s.y;
        velicineZ[i] = s.z;
    }
}

void LanguageLabels::primeniJezik(const SettingsStore& store, const Logger& log, ThaiHidden hidden) {
    const std::string w = store.getText(keys::jezik);
    // Only the listed words name an asset: a stored word never becomes a path of its own.
    if (!jezici::jeJezik(w)) {
        log("Language " + quoteForLog(w) + " is not one of the 19; the texts stay as they are");
        return;
    }
    const std::string path = "Lokalizacija/" + w;
    std::optional<std::string> text = loadTextResource(path);
    if (!text) {
        log("No text asset " + path + "; the texts stay as they are");
        return;
    }
    std::string why;
    std::optional<TextAsset> asset = TextAsset::parse(*text, &why);
    if (!asset) {
        log("Text asset " + path + " does not parse (" + why + "); the texts stay as they are");
        return;
    }
    // Moved only after parsing, which reads this text; the entries hold their own copies. An asset
    // that later proves too short is still kept here.
    aset = std::move(*text);

    // Thai leaves before the entry check, since its ready-made labels take no text, scale or font
    // from the asset.
    if (w == jezici::kTajlandski) {
        ukljucentajlandski = true;
        ukljuciTajlandski(hidden);
        return;
    }
    // Every entry first, so a short asset never leaves half the labels changed.
    for (int k : brojkeZaTekstove) {
        if (!asset->entry(k)) {
            log("Text asset " + path + " has " + std::to_string(asset->size()) + " entries, entry " +
                std::to_string(k) + " is missing; the texts stay as they are");
            return;
        }
    }
    // Done only once all entries are known to exist, so a failed change away from Thai keeps the
    // Thai labels and the flag.
    if (ukljucentajlandski) {
        ukljucentajlandski = false;
        iskljuciTajlandski(hidden);
    }

    std::string badFactors;
    std::size_t missingLabels = 0;
    for (std::size_t i = 0; i < brojkeZaTekstove.size(); ++i) {
        const int k = brojkeZaTekstove[i];
        const TextEntry& e = *asset->entry(k);
        std::optional<float> f = e.factor ? parseScaleFactor(*e.factor) : std::nullopt;
        if (!f) {
            // The spaces on both sides make the search match whole numbers, so 1 is not found
            // inside " 11 ", and an entry shared by many slots is listed once. Past 200 characters
            // nothing more is added.
            if (badFactors.find(" " + std::to_string(k) + " ") == std::string::npos && badFactors.size() < 200)
                badFactors += " " + std::to_string(k) + " ";
            f = 1.0f;
        }
        TextLabel* label = i < Tekstovi.size() ? Tekstovi[i].get() : nullptr;
        if (!label || i >= velicineX.size()) {
            ++missingLabels;
            continue;
        }
        label->setText(e.text);
        // Multiplies the recorded base, not the current scale, so repeated changes do not add up:
        // base 2 with factor 0.8 gives 1.6 each time.
        label->gameObject().transform().setLocalScale({*f * velicineX[i], *f * velicineY[i], *f * velicineZ[i]});
    }
    if (!badFactors.empty())
        log("Text asset " + path + ": no usable scale factor in entries" + badFactors + "(taken as 1)");
    if (missingLabels > 0) log("Language texts: " + std::to_string(missingLabels) + " slots have no label");

    if (w == jezici::kArapski) {
        // Shaping rewrites the text the labels hold, so it has to follow the loop that sets it.
        srediArapskiObicni();
        podesiFont(SegoeObican);
    } else {
        podesiFont(Calibri);
    }
}

void LanguageLabels::show(std::vector<Ref<TextLabel>>& set, bool on) {
    for (auto& ref : set)
        if (TextLabel* l = ref.get()) l->gameObject().setActive(on);
}

void LanguageLabels::hideAt(std::vector<Ref<TextLabel>>& set, std::span<const int> positions) {
    for (int p : positions)
        if (p >= 0 && static_cast<std::size_t>(p) < set.size())
            if (TextLabel* l = set[static_cast<std::size_t>(p)].get()) l->gameObject().setActive(false);
}

void LanguageLabels::ukljuciTajlandski(ThaiHidden hidden) {
    show(Tekstovi, false);
    show(TekstoviThai, true);
    // Must follow show, which activates the whole set and would undo the hiding.
    hideAt(TekstoviThai, hidden.thaiWhenOn);
}

void LanguageLabels::iskljuciTajlandski(ThaiHidden hidden) {
    show(TekstoviThai, false);
    show(Tekstovi, true);
    hideAt(Tekstovi, hidden.ordinaryWhenOff);
}

void LanguageLabels::srediArapskiObicni() {
    for (auto& ref : Tekstovi)
        if (TextLabel* l = ref.get()) l->setText(shapeArabicText(l->text()));
}

void LanguageLabels::podesiFont(const Font& font) {
    for (auto& ref : Tekstovi)
        if (TextLabel* l = ref.get()) l->setFont(font);
}

}  // namespace zorvel
