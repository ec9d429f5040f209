#pragma once
// The desktop's language tags (desktop entries' [xx], AppStream's xml:lang)
// for the game's language words.

#include <array>
#include <string_view>

namespace desktop {

struct LanguageCode {
    std::string_view word;  // the game's language word, the name of its text asset
    std::string_view tag;
};

inline constexpr std::array<LanguageCode, 19> kLanguageCodes{{
    {"engleski", "en"},    {"francuski", "fr"},  {"spanski", "es"},     {"ruski", "ru"},     {"portugalski", "pt"},
    {"nemacki", "de"},     {"arapski", "ar"},    {"holandski", "nl"},   {"turski", "tr"},    {"danski", "da"},
    {"italijanski", "it"}, {"vijetnamski", "vi"}, {"malezijski", "ms"}, {"indonezanski", "id"}, {"tajlandski", "th"},
    {"poljski", "pl"},     {"srpski", "sr"},     {"hrvatski", "hr"},    {"grcki", "el"},
}};

}  // namespace desktop
