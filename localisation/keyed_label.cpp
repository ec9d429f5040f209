/*
 * Sets a label's text and font together by exact match on the language word; a word other than the
 * Arabic and Thai ones gets unshaped text in the standard font.
 */
#include "localisation/keyed_label.hpp"

#include "localisation/jezici.hpp"
#include "platform/text/text_shaping.hpp"

namespace zorvel {

void showEntry(platform::TextLabel& label, const TextEntry& entry, std::string_view languageWord, const LanguageFonts& fonts) {
    if (languageWord == jezici::kArapski) {
        label.setText(platform::shapeArabicText(entry.text));
        label.setFont(fonts.arabic);
    } else {
        label.setText(entry.text);
        label.setFont(languageWord == jezici::kTajlandski ? fonts.thai : fonts.standard);
    }
}

}  // namespace zorvel
