/*
 * Works out one display state per fish from the store and sends it to that fish's entry, which
 * turns on the matching picture. The roster refreshes when enabled, from the stored choice, and on
 * a PodesiRibice message, from the number the message carries.
 */
#include "menus/kontrola_svih_riba.hpp"

#include "foundation/fish_table.hpp"
#include "foundation/messages.hpp"

namespace zorvel {

using namespace platform;

void KontrolaSvihRiba::reflect(Reflect<KontrolaSvihRiba>& r) {
    r.message(msg::PodesiRibice, &KontrolaSvihRiba::PodesiRibice);
    r.field("izabranaRibica", &KontrolaSvihRiba::izabranaRibica).field("Ribice", &KontrolaSvihRiba::Ribice);
}

void KontrolaSvihRiba::onEnable() {
    izabranaRibica = fish::chosen(store());
    PodesiRibice(izabranaRibica);
}

void KontrolaSvihRiba::PodesiRibice(int nesto) {
    for (std::size_t i = 0; i < Ribice.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        // Chosen is tested before owned, so the chosen fish never shows as merely owned: with
        // nesto 3, the entry at index 2 gets n = 3 and state 1.
        const int stanje = n == nesto               ? KontrolaPojedinacnihRibica::kIzabrana
                           : fish::owned(store(), n) ? KontrolaPojedinacnihRibica::kKupljena
                                                     : KontrolaPojedinacnihRibica::kNekupljena;
        if (Ribice[i]) send(Ribice[i], msg::Podesi, stanje);
    }
}

void KontrolaPojedinacnihRibica::reflect(Reflect<KontrolaPojedinacnihRibica>& r) {
    r.message(msg::Podesi, &KontrolaPojedinacnihRibica::Podesi);
    r.field("Deca", &KontrolaPojedinacnihRibica::Deca);
}

void KontrolaPojedinacnihRibica::Podesi(int stanje) {
    if (stanje < 0 || stanje > 2) return;
    // The state doubles as the index into Deca, so the pictures must stand in the order of the
    // state constants. Fewer than three pictures, or empty ones, are tolerated.
    for (std::size_t j = 0; j < Deca.size() && j < 3; ++j)
        if (Deca[j]) Deca[j]->setActive(static_cast<int>(j) == stanje);
}

}  // namespace zorvel
