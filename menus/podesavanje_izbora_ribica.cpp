/*
 * Switches a fish's objects on and off to match the choice in the store. awake runs IzaberiRibicu,
 * which clears all three lists and then shows the chosen model and fins; UpaliSmrt swaps these for
 * a tinted death pose. Both read fish::chosen afresh on each call, so no copy of the choice is
 * kept here.
 */
#include "menus/podesavanje_izbora_ribica.hpp"

#include "foundation/fish_table.hpp"
#include "foundation/messages.hpp"
#include "platform/render/renderer.hpp"

namespace zorvel {

using namespace platform;

namespace {

// An index outside the list or an empty slot is ignored.
void show(const std::vector<Obj>& list, int index, bool on) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size() && list[static_cast<std::size_t>(index)])
        list[static_cast<std::size_t>(index)]->setActive(on);
}

// Moves each channel 30% of the way to white: 0 becomes 0.3 and 0.5 becomes 0.65.
Color paled(std::uint32_t rgb) { return lerp(Color::hex(rgb), Color{1, 1, 1, 1}, 0.3f); }

}  // namespace

void PodesavanjeIzboraRibica::reflect(Reflect<PodesavanjeIzboraRibica>& r) {
    r.message(msg::IzaberiRibicu, &PodesavanjeIzboraRibica::IzaberiRibicu)
        .message(msg::UpaliSmrt, &PodesavanjeIzboraRibica::UpaliSmrt);
    r.field("Ribice", &PodesavanjeIzboraRibica::Ribice)
        .field("Peraja", &PodesavanjeIzboraRibica::Peraja)
        .field("Mrtve", &PodesavanjeIzboraRibica::Mrtve);
}

void PodesavanjeIzboraRibica::awake() { IzaberiRibicu(); }

void PodesavanjeIzboraRibica::hideModels() {
    for (const auto* list : {&Ribice, &Peraja})
        for (const Obj& o : *list)
            if (o) o->setActive(false);
}

void PodesavanjeIzboraRibica::IzaberiRibicu() {
    hideModels();
    // A pose left on by an earlier UpaliSmrt goes off here, so choosing again brings back the
    // living fish.
    for (const Obj& o : Mrtve)
        if (o) o->setActive(false);
    const int k = fish::chosen(store());
    show(Ribice, k - 1, true);
    show(Peraja, k - 1, true);
}

void PodesavanjeIzboraRibica::UpaliSmrt() {
    // Every model goes, not only the chosen one: a choice made since the
    // last "IzaberiRibicu" leaves no living fish behind the dead one.
    hideModels();
    const int k = fish::chosen(store());
    const fish::Entry& e = fish::entry(k);
    show(Mrtve, e.deathPose, true);
    if (e.deathPose < static_cast<int>(Mrtve.size()) && Mrtve[static_cast<std::size_t>(e.deathPose)])
        if (auto* r = Mrtve[static_cast<std::size_t>(e.deathPose)]->get<Renderer>()) r->material().color = paled(e.look.main);
}

}  // namespace zorvel
