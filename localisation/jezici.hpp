#pragma once
// The 19 language words stored under "jezik", and the settings dialog's
// language buttons that choose them.

#include <array>
#include <optional>
#include <string_view>

namespace zorvel::jezici {

struct Jezik {
    std::string_view rec;     // the language word, also the name of its text asset
    std::string_view naziv;   // the language, in English
    std::string_view dugme;   // the key text of its button in the settings dialog
};

// In the order of `ImenaLok`.
inline constexpr std::array<Jezik, 19> kJezici{{
    {"engleski", "English", "EnDugme"},
    {"francuski", "French", "FraDugme"},
    {"spanski", "Spanish", "EspDugme"},
    {"ruski", "Russian", "RusDugme"},
    {"portugalski", "Portuguese", "PorDugme"},
    {"nemacki", "German", "GerDugme"},
    {"arapski", "Arabic", "ArDugme"},
    {"holandski", "Dutch", "NedDugme"},
    {"turski", "Turkish", "TurDugme"},
    {"danski", "Danish", "DenDugme"},
    {"italijanski", "Italian", "ItaDugme"},
    {"vijetnamski", "Vietnamese", "VieDugme"},
    {"malezijski", "Malay", "MalDugme"},
    {"indonezanski", "Indonesian", "IndDugme"},
    {"tajlandski", "Thai", "TaiDugme"},
    {"poljski", "Polish", "PolDugme"},
    {"srpski", "Serbian", "SerDugme"},
    {"hrvatski", "Croatian", "HrtDugme"},
    {"grcki", "Greek", "GrcDugme"},
}};

inline constexpr std::string_view kTajlandski = "tajlandski";
inline constexpr std::string_view kArapski = "arapski";

// The settings dialog tests a clicked name against the keys in this order.
inline constexpr std::array<std::string_view, 19> kRedDugmica{
    "EnDugme", "ArDugme", "GerDugme", "DenDugme", "HrtDugme", "FraDugme", "EspDugme",
    "GrcDugme", "IndDugme", "ItaDugme", "MalDugme", "NedDugme", "SerDugme", "RusDugme",
    "PorDugme", "PolDugme", "TaiDugme", "TurDugme", "VieDugme"};

bool jeJezik(std::string_view rec);

// The language word of the first key (in the dialog's order) that the button
// name contains; nullopt for a name with none.
std::optional<std::string_view> jezikZaDugme(std::string_view imeDugmeta);

}  // namespace zorvel::jezici
