#pragma once
// The game's shared vocabulary: named objects, tags, scenes and sound numbers
// (messages are declared in messages.hpp). Behaviours find each other only
// through these exact texts.

#include <string_view>

#include "foundation/messages.hpp"

namespace zorvel {

namespace names {
inline constexpr std::string_view Dijalozi = "Dijalozi";
inline constexpr std::string_view SveRibe = "SveRibe";
inline constexpr std::string_view CPURiba = "CPURiba";
inline constexpr std::string_view KontrolaPobednikaDuela = "KontrolaPobednikaDuela";
inline constexpr std::string_view DuelDijalog = "DuelDijalog";
inline constexpr std::string_view KontrolaRibiica = "KontrolaRibiica";
inline constexpr std::string_view SveRibice = "SveRibice";
inline constexpr std::string_view ShopDijalog = "ShopDijalog";
inline constexpr std::string_view Komunikacija = "Komunikacija";
inline constexpr std::string_view GoogleLeaderBord = "GoogleLeaderBord";
inline constexpr std::string_view Zvuci = "Zvuci";
inline constexpr std::string_view PomocClone = "Pomoc(Clone)";
inline constexpr std::string_view TekstClone = "Tekst(Clone)";
// Walls are told apart by name.
inline constexpr std::string_view levo = "levo";
inline constexpr std::string_view desno = "desno";
}  // namespace names

namespace tags {
inline constexpr std::string_view prepreka = "prepreka";
inline constexpr std::string_view gore = "gore";
inline constexpr std::string_view dole = "dole";
inline constexpr std::string_view pomoc = "pomoc";
inline constexpr std::string_view ostaleprepreke = "ostaleprepreke";
}  // namespace tags


namespace scene {
inline constexpr std::string_view prvascena = "prvascena";  // build number 0
inline constexpr std::string_view glavna = "glavna";        // build number 1
inline constexpr int count = 2;                             // build numbers 0 and 1
}  // namespace scene

// Sound numbers understood by "Zvuci".
namespace sound {
inline constexpr int izbor = 1;     // a fish is chosen or bought
inline constexpr int dugme = 2;     // a button is pressed
inline constexpr int smrt = 3;      // a fish dies
inline constexpr int nemaPara = 4;  // not enough coins
inline constexpr int krajDuela = 5;
inline constexpr int pobednik = 6;
inline constexpr int novcic = 7;    // a coin is taken
inline constexpr int zamah = 9;     // a flap, and the start of a flight
inline constexpr int zid = 10;      // a wall touch
}  // namespace sound

}  // namespace zorvel
