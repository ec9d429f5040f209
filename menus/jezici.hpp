#pragma once
// The 19 languages as the settings dialog offers them: the button key, the
// word stored under "jezik", and the language's own name in its own script
// (what its button shows, whatever language is on).

#include <array>
#include <string_view>

namespace zorvel::menus {

struct Jezik {
    std::string_view dugme;  // button key
    std::string_view rec;    // language word
    std::string_view ime;    // the language's name for itself
};

// In the order the keys are tested.
inline constexpr std::array<Jezik, 19> kJezici = {{
    {"EnDugme", "engleski", "English"},
    {"ArDugme", "arapski", "العربية"},
    {"GerDugme", "nemacki", "Deutsch"},
    {"DenDugme", "danski", "Dansk"},
    {"HrtDugme", "hrvatski", "Hrvatski"},
    {"FraDugme", "francuski", "Français"},
    {"EspDugme", "spanski", "Español"},
    {"GrcDugme", "grcki", "Ελληνικά"},
    {"IndDugme", "indonezanski", "Indonesia"},
    {"ItaDugme", "italijanski", "Italiano"},
    {"MalDugme", "malezijski", "Melayu"},
    {"NedDugme", "holandski", "Nederlands"},
    {"SerDugme", "srpski", "Српски"},
    {"RusDugme", "ruski", "Русский"},
    {"PorDugme", "portugalski", "Português"},
    {"PolDugme", "poljski", "Polski"},
    {"TaiDugme", "tajlandski", "ไทย"},
    {"TurDugme", "turski", "Türkçe"},
    {"VieDugme", "vijetnamski", "Tiếng Việt"},
}};

}  // namespace zorvel::menus
