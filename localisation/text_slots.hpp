#pragma once
// The main scene's label slots: which entry of a language asset each slot
// shows, and the name of the label object that sits in it. Dialogs name
// their labels with these names; the scene puts them into `Tekstovi` in this
// order.
//
// Entries: 0 Play, 1 Duel, 2 Fish, 3 Shop, 4 Settings (the menu's buttons);
// 5 "First to 3 wins", 6 "Tap to continue", 7 "Tap here to swim" (one on
// each player's side), 8 "You Win", 26 "You Lose", 9 "Draw" (both draw
// marks); 10 "Game Over", 13 Score, 14 Best, 15 Coins, 18 "Games played",
// 16 "Play again", 19 Share; 17 Settings (the dialog's title), 20 Sound,
// 21 Language; 11 Buy and 12 Owned (on each of the fifty fish); 27 "Choose
// your fish", 23 Back (settings, fish selection, shop), 24 "Free coins";
// 25 and 22 the tutorial's two lines; 28 the language's own name (shown by
// no label); 29 Continue (the loading screen, first scene).

#include <array>
#include <string>

namespace zorvel::slots {

inline constexpr int kMainSlots = 130;
inline constexpr int kFish = 50;

// Slot -> entry, for `xmlParser`.
inline constexpr std::array<int, kMainSlots> kMainTable = [] {
    std::array<int, kMainSlots> t{};
    constexpr std::array<int, 25> head{0, 1, 2, 3, 4, 25, 22, 5, 6, 7, 7, 8, 26, 9, 9, 10, 13, 14, 15, 18, 16, 19, 17, 20, 21};
    for (std::size_t i = 0; i < head.size(); ++i) t[i] = head[i];
    for (int i = 25; i < 75; ++i) t[static_cast<std::size_t>(i)] = 11;
    for (int i = 75; i < 125; ++i) t[static_cast<std::size_t>(i)] = 12;
    constexpr std::array<int, 5> tail{27, 23, 24, 23, 23};
    for (std::size_t i = 0; i < tail.size(); ++i) t[125 + i] = tail[i];
    return t;
}();

// The first scene's one slot shows entry 29.
inline constexpr int kFirstSceneEntry = 29;

// Positions hidden again after a Thai switch: ordinary 11-14 (the duel's end
// texts and draw marks, shown only when the duel says so) and the same four
// in the Thai set, which has one tutorial line where the ordinary set has two.
inline constexpr std::array<int, 4> kHiddenOrdinary{11, 12, 13, 14};
inline constexpr std::array<int, 4> kHiddenThai{10, 11, 12, 13};

// Label object names, slot by slot (fish labels carry the fish number).
inline constexpr std::array<const char*, 25> kHeadNames{
    "StartTekst",        "DuelTekst",       "IzborRibicaTekst", "ShopTekst",      "PodesavanjaTekst",
    "UputstvoTekst1",    "UputstvoTekst2",  "DuelDo3Tekst",     "DuelNastaviTekst", "Igrac1Tekst",
    "Igrac2Tekst",       "PobedaTekst",     "PorazTekst",       "Nereseno1Tekst", "Nereseno2Tekst",
    "KrajIgreTekst",     "SkorTekst",       "BestSkorTekst",    "NovciciTekst",   "SesijeTekst",
    "RestartTekst",      "ShareTekst",      "PodesavanjaNaslovTekst", "ZvukTekst", "JezikTekst"};
inline constexpr std::array<const char*, 5> kTailNames{"IzborRibicaNaslovTekst", "NazadPodesavanjaTekst",
                                                       "ShopNaslovTekst", "NazadIzborRibicaTekst", "NazadShopTekst"};

inline std::string labelName(int slot) {
    if (slot < 0 || slot >= kMainSlots) return {};
    if (slot < 25) return kHeadNames[static_cast<std::size_t>(slot)];
    if (slot < 75) return "CenaTekst" + std::to_string(slot - 25 + 1);
    if (slot < 125) return "KupljenaTekst" + std::to_string(slot - 75 + 1);
    return kTailNames[static_cast<std::size_t>(slot - 125)];
}

// The first scene's label, on the loading screen's continue button.
inline constexpr const char* kFirstSceneLabel = "NastaviTekst";

}  // namespace zorvel::slots
