#pragma once
// The dialog switcher on "Dijalozi": shows exactly one dialog, or none.
// A dialog's place in `dijalozi` is its number:
//   0 main menu, 1 game over, 2 duel, 3 duel play overlay, 4 fish selection,
//   5 coin shop, 6 settings, 7 tutorial, 8 Thai tutorial.
// Switching walks the list in order, so every dialog before the chosen one
// closes before it opens and every one after it closes afterwards; each
// dialog's enable and disable steps run as its state changes.

#include <vector>

#include "platform/core/behaviour.hpp"

namespace zorvel {

class KontrolaDijaloga : public platform::Script<KontrolaDijaloga> {
public:
    static constexpr const char* kClass = "KontrolaDijaloga";
    static void reflect(platform::Reflect<KontrolaDijaloga>& r);

    static constexpr int kGlavniMeni = 0, kKrajIgre = 1, kDuel = 2, kDuelIgra = 3, kIzborRibica = 4, kProdavnica = 5,
                         kPodesavanja = 6, kTutorijal = 7, kTutorijalTajlandski = 8, kBrojDijaloga = 9;

    // Set with the scene, in the order of the numbers above.
    std::vector<platform::Obj> dijalozi;

    // A number outside the list closes every dialog.
    void KojiDijalog(int broj);
    void UgasiSveDijaloge();
};

}  // namespace zorvel
