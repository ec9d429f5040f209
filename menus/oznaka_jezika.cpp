/*
 * Compares the stored language word with the table entry at each mark's index and switches only
 * the marks whose state differs.
 */
#include "menus/oznaka_jezika.hpp"

#include "foundation/store_keys.hpp"
#include "menus/jezici.hpp"
#include "platform/store/settings_store.hpp"

namespace zorvel {

using namespace platform;

void OznakaJezika::reflect(Reflect<OznakaJezika>& r) { r.field("oznake", &OznakaJezika::oznake); }

void OznakaJezika::update() {
    const std::string chosen = store().getText(keys::jezik);
    for (std::size_t i = 0; i < oznake.size(); ++i) {
        if (!oznake[i]) continue;
        // A mark past the end of the table matches nothing and is hidden.
        const bool mine = i < menus::kJezici.size() && menus::kJezici[i].rec == chosen;
        if (oznake[i]->activeSelf() != mine) oznake[i]->setActive(mine);
    }
}

}  // namespace zorvel
