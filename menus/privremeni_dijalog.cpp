/*
 * Offers one Back key, and both posleCekanja and the back action end in nazad, which either leaves
 * the duel or sends dialog 0.
 */
#include "menus/privremeni_dijalog.hpp"

#include <array>

#include "foundation/names.hpp"
#include "foundation/shared_flags.hpp"

namespace zorvel {

namespace {
constexpr std::array<std::string_view, 1> kKeys = {"BackDugme"};
}

PrivremeniDijalog::Keys PrivremeniDijalog::kljucevi() const { return kKeys; }

void PrivremeniDijalog::posleCekanja(const std::string&) { nazad(); }

void PrivremeniDijalog::nazad() {
    if (napustiDuel) {
        // Both flags are cleared before the load is requested.
        flags::PocetniDijalog::duel = false;
        flags::DuelDijalog::nastaviduel = false;
        loadScene(scene::glavna);
        return;
    }
    send(find(names::Dijalozi), msg::KojiDijalog, 0);
}

}  // namespace zorvel
