#include "scenes/language_slots.hpp"

#include <array>

#include "localisation/text_slots.hpp"

namespace scenes {

namespace {

// Slots 0-24 and 125-132 (the fish selection's hundred labels are numbered).
const std::array<LabelPlace, 25> kHead{{
    // The menu's row shows pictures only: its four captions stay out of sight.
    {"PocetniDijalog", "StartTekst"},
    {"PocetniDijalog", "DuelTekst"},
    {"PocetniDijalog", "IzborRibicaTekst"},
    {"PocetniDijalog", "ShopTekst"},
    {"PocetniDijalog", "PodesavanjaTekst"},
    {"TutorijalDijalog", "UputstvoTekst1"},
    {"TutorijalDijalog", "UputstvoTekst2"},
    {"DuelDijalog", "TekstDuelDo3"},
    {"DuelDijalog", "TekstDuelNastavi"},
    {"DuelDijalog", "TekstIgrac1"},
    {"DuelDijalog", "TekstIgrac2"},
    {"DuelDijalog", "TekstPobeda"},
    {"DuelDijalog", "TekstPoraz"},
    {"DuelDijalog", "TekstNereseno1"},
    {"DuelDijalog", "TekstNereseno2"},
    {"KrajDijalog", "KrajIgreTekst"},
    {"KrajDijalog", "SkorTekst"},
    {"KrajDijalog", "BestSkorTekst"},
    {"KrajDijalog", "NovciciTekst"},
    {"KrajDijalog", "SesijeTekst"},
    {"KrajDijalog", "RestartTekst"},
    {"KrajDijalog", "ShareTekst"},
    {"PodesavanjeDijalog", "PodesavanjaNaslovTekst"},
    {"PodesavanjeDijalog", "ZvukTekst"},
    {"PodesavanjeDijalog", "JezikTekst"},
}};
const std::array<LabelPlace, 8> kTail{{
    {"IzborRibica", "TekstIzborRibica"},
    {"ShopDijalog", "TekstNazad1"},
    {"ShopDijalog", "TekstProdavnica"},
    {"IzborRibica", "NazadIzborRibicaTekst"},
    {"", "NazadPodesavanjaTekst"},  // the settings' Back is a picture: a stand-in
    // The duel's labels at the screen's edges; a duel against the computer
    // has no second player's, one against a player no computer's.
    {"", "Igrac1DugmmeTekst"},
    {"", "Igrac2DugmmeTekst"},
    {"", "Igrac2CPUTekst"},
}};

}  // namespace

LabelPlace mainSlotLabel(int slot) {
    // Out of range gives a place with both names empty.
    if (slot < 0 || slot >= zorvel::slots::kMainSlots) return {};
    if (slot < 25) return kHead[static_cast<std::size_t>(slot)];
    // Names count from 1: slot 25 is TekstCena1, slot 74 is TekstCena50, and the next range runs
    // from TekstIme1 at 75 to TekstIme50 at 124.
    if (slot < 75) return {"IzborRibica", "TekstCena" + std::to_string(slot - 25 + 1)};
    if (slot < 125) return {"IzborRibica", "TekstIme" + std::to_string(slot - 75 + 1)};
    return kTail[static_cast<std::size_t>(slot - 125)];
}

// Built on the first call and kept, so the returned reference stays valid.
const std::vector<ThaiPlace>& thaiSet() {
    static const std::vector<ThaiPlace> set = [] {
        using zorvel::slots::kMainTable;
        auto twin = [](int slot) { return ThaiPlace{slot, {}, kMainTable[static_cast<std::size_t>(slot)]}; };
        auto ready = [](const char* label, int slot) {
            // No slot to copy from, hence -1, but the text is still looked up through the ordinary
            // slot's table entry.
            return ThaiPlace{-1, {"TutorijalDijalogTajlandski", label}, kMainTable[static_cast<std::size_t>(slot)]};
        };
        std::vector<ThaiPlace> s{twin(0),
                                 twin(1),
                                 twin(2),
                                 twin(3),
                                 twin(4),
                                 ready("UputstvoTajlandski1", 5),
                                 ready("UputstvoTajlandski2", 6),
                                 twin(7),
                                 twin(8),
                                 twin(9),
                                 // 10-13: the duel's end texts and draw marks, hidden after every switch.
                                 twin(11),
                                 twin(12),
                                 twin(13),
                                 twin(14),
                                 twin(10)};
        // From here position and slot agree again; before this only positions 10 to 14 differ,
        // holding slots 11, 12, 13, 14 and 10.
        for (int slot = 15; slot < zorvel::slots::kMainSlots; ++slot) s.push_back(twin(slot));
        return s;
    }();
    return set;
}

// With no dialog named, the label is searched for by its own name across the whole scene.
LabelPlace firstSceneLabel() { return {"", "NastaviDugmeTekst"}; }

}  // namespace scenes
