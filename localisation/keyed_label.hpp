#pragma once
// A keyed text entry shown on a label in its language's way: Arabic shaped
// and in the Arabic font, Thai in the Thai font, every other language in the
// standard one.

#include <string_view>

#include "localisation/text_asset.hpp"
#include "platform/render/renderer.hpp"

namespace zorvel {

struct LanguageFonts {
    platform::Font standard, arabic, thai;
};

void showEntry(platform::TextLabel& label, const TextEntry& entry, std::string_view languageWord, const LanguageFonts& fonts);

}  // namespace zorvel
