/*
 * Looks up stored words and clicked button names in the constant language tables; a button name is
 * first matched to a key, then that key to its word.
 */
#include "localisation/jezici.hpp"

namespace zorvel::jezici {

bool jeJezik(std::string_view rec) {
    for (const Jezik& j : kJezici)
        if (j.rec == rec) return true;
    return false;
}

std::optional<std::string_view> jezikZaDugme(std::string_view imeDugmeta) {
    for (std::string_view key : kRedDugmica) {
        if (imeDugmeta.find(key) == std::string_view::npos) continue;
        for (const Jezik& j : kJezici)
            if (j.dugme == key) return j.rec;
    }
    return std::nullopt;
}

}  // namespace zorvel::jezici
