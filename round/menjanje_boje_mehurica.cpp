/*
 * Each bubble colours itself once, as it wakes, from the fish table entry of the fish number it
 * reads.
 */
#include "round/menjanje_boje_mehurica.hpp"

#include "foundation/fish_table.hpp"
#include "foundation/store_keys.hpp"
#include "platform/render/renderer.hpp"
#include "platform/store/settings_store.hpp"

namespace zorvel {

using namespace platform;

namespace {

void colourBubble(GameObject& bubble, int riba) {
    if (auto c = bojaMehurica(riba))
        if (auto* r = bubble.get<Renderer>()) r->material().color = *c;
}

}  // namespace

std::optional<Color> bojaMehurica(int riba) {
    // Checked before the lookup: a number outside the table, such as 0, gives no colour and
    // colourBubble changes nothing.
    if (!fish::valid(riba)) return std::nullopt;
    return fish::entry(riba).bubble;
}

void menjanjeBojeMehurica::awake() { colourBubble(gameObject(), fish::chosen(store())); }

void menjanjeBojeMehurica1::awake() { colourBubble(gameObject(), store().getInt(keys::RibicazaDuel)); }

}  // namespace zorvel
