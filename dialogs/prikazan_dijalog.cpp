/*
 * Finds the object names::Dijalozi and scans its KontrolaDijaloga's list in order, skipping empty
 * entries, so if two dialogs are shown the lower number wins.
 */
#include "dialogs/prikazan_dijalog.hpp"

#include "foundation/names.hpp"
#include "dialogs/kontrola_dijaloga.hpp"

namespace zorvel {

int prikazanDijalog(const platform::Engine& engine) {
    platform::Obj o = engine.find(names::Dijalozi);
    const auto* k = o ? o->get<KontrolaDijaloga>() : nullptr;
    if (!k) return -1;
    for (std::size_t i = 0; i < k->dijalozi.size(); ++i)
        if (const platform::GameObject* d = k->dijalozi[i].get(); d && d->activeInHierarchy()) return static_cast<int>(i);
    return -1;
}

}  // namespace zorvel
