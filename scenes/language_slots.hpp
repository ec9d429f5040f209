#pragma once
// Which scene label sits in each slot of the main scene's language behaviour,
// and the order of its Thai label set. Labels are named by their dialog and
// their own name, as the dialog builders made them.

#include <string>
#include <vector>

namespace scenes {

struct LabelPlace {
    std::string dialog;  // the dialog object the label sits in ("" for anywhere)
    std::string label;
};

// Slot 0 to 129 of `Tekstovi`.
LabelPlace mainSlotLabel(int slot);

// One position of `TekstoviThai`: a Thai twin made beside an ordinary slot's
// label, or a Thai label a dialog built itself (the Thai tutorial).
struct ThaiPlace {
    int twinOf = -1;   // the ordinary slot, or -1
    LabelPlace ready;  // when twinOf is -1
    int entry = 0;     // the Thai text it shows (thaiEntryTexts)
};
const std::vector<ThaiPlace>& thaiSet();

// The first scene's one label, on the loading screen.
LabelPlace firstSceneLabel();

}  // namespace scenes
