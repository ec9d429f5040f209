#pragma once
// What both language behaviours share: the label sets, the slot table, the
// remembered base scales, the two fonts and the steps that apply a language.
//
// Applying a language (the word under "jezik"):
// - an unlisted word, a missing asset or one that does not parse: nothing
//   changes, one log line says why;
// - Thai: its asset is still read, then the Thai label set is switched on
//   and nothing else changes;
// - any other word: every slot's entry must exist, or nothing changes (one
//   line names the first missing entry); then each slot gets its entry's text
//   and its base scale times the entry's factor. A factor that is missing or
//   not a finite number in (0, 10] is taken as 1 and reported on one line.
//   Arabic is then shaped and gets the Arabic font; every other word the
//   standard font.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handles.hpp"
#include "platform/render/renderer.hpp"

namespace platform {
class SettingsStore;
}

namespace zorvel {

class LanguageLabels {
public:
    std::vector<platform::Ref<platform::TextLabel>> Tekstovi;      // the ordinary label set
    std::vector<platform::Ref<platform::TextLabel>> TekstoviThai;  // ready-made Thai labels
    std::vector<int> brojkeZaTekstove;                              // slot i shows this entry
    std::vector<float> velicineX, velicineY, velicineZ;             // base scale of each slot
    std::string aset;                                               // the asset read last
    bool ukljucentajlandski = false;
    // The two fonts. A text material in this engine is only a tint, and the
    // dialogs tint their labels one by one (ink on paper, white on buttons),
    // so a font change keeps each label's own material.
    platform::Font SegoeObican;  // the Arabic font
    platform::Font Calibri;      // the standard font

    using Logger = std::function<void(std::string_view)>;

    // Labels hidden again right after a Thai switch (positions in each set).
    struct ThaiHidden {
        std::span<const int> ordinaryWhenOff;
        std::span<const int> thaiWhenOn;
    };

protected:
    void zapamtiOsnovneSkale();
    void primeniJezik(const platform::SettingsStore& store, const Logger& log, ThaiHidden hidden);
    void ukljuciTajlandski(ThaiHidden hidden);
    void iskljuciTajlandski(ThaiHidden hidden);
    void srediArapskiObicni();
    void podesiFont(const platform::Font& font);

private:
    static void show(std::vector<platform::Ref<platform::TextLabel>>& set, bool on);
    static void hideAt(std::vector<platform::Ref<platform::TextLabel>>& set, std::span<const int> positions);
};

// A stored word made safe for a log line: one line, at most 32 bytes.
std::string printableForLog(std::string_view word);
inline std::string quoteForLog(std::string_view word) { return "\"" + printableForLog(word) + "\""; }

}  // namespace zorvel
