#pragma once
// Settings-store keys and the exact texts stored under them.

#include <string>
#include <string_view>

namespace zorvel::keys {

inline constexpr std::string_view prviput = "prviput";
inline constexpr std::string_view prviputreklmae = "prviputreklmae";
inline constexpr std::string_view pomoci = "pomoci";
inline constexpr std::string_view zvuk = "zvuk";
inline constexpr std::string_view jezik = "jezik";
inline constexpr std::string_view kojaRibicaIzabrana = "kojaRibicaIzabrana";
inline constexpr std::string_view score = "score";
inline constexpr std::string_view trenutniSkor = "trenutniSkor";
inline constexpr std::string_view sesije = "sesije";
inline constexpr std::string_view tutorijal = "tutorijal";
inline constexpr std::string_view BrojPobedaIgrac = "BrojPobedaIgrac";
inline constexpr std::string_view BrojPobedaCPU = "BrojPobedaCPU";
inline constexpr std::string_view RibicazaDuel = "RibicazaDuel";
// Who flies the duel's second side: 1 the computer fish, anything else a second player.
inline constexpr std::string_view protivnikCPU = "protivnikCPU";
inline constexpr std::string_view lajkFace = "lajkFace";
inline constexpr std::string_view shareFace = "shareFace";
inline constexpr std::string_view twitt = "twitt";
inline constexpr std::string_view shareVK = "shareVK";
inline constexpr std::string_view Likevk = "Likevk";

// "zadnjaKupljenaRibaR" followed by the fish number: that fish is owned.
inline std::string zadnjaKupljenaRibaR(int fish) { return "zadnjaKupljenaRibaR" + std::to_string(fish); }

namespace value {
inline constexpr std::string_view prviputMark = "sdasda";
inline constexpr std::string_view zvukUkljucen = "ukljucen";
inline constexpr std::string_view zvukIskljucen = "iskljucen";
inline constexpr std::string_view jezikEngleski = "engleski";
}  // namespace value

}  // namespace zorvel::keys
