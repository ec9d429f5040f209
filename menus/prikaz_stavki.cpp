/*
 * Draws only those items whose height lies within reach of the camera. start stores each item's
 * renderers, including those on its descendants, and osvezi later switches them as a group. A
 * renderer added under an item after start is not in that list and keeps its own state.
 */
#include "menus/prikaz_stavki.hpp"

#include <cmath>

namespace zorvel {

using namespace platform;

namespace {
void collect(GameObject& o, std::vector<Renderer*>& out) {
    for (const auto& c : o.components())
        if (auto* r = dynamic_cast<Renderer*>(c.get())) out.push_back(r);
    for (const auto& child : o.children()) collect(*child, out);
}
}  // namespace

void PrikazStavki::reflect(Reflect<PrikazStavki>& r) {
    r.field("kamera", &PrikazStavki::kamera).field("stavke", &PrikazStavki::stavke).field("polaVisine", &PrikazStavki::polaVisine);
}

void PrikazStavki::start() {
    stavke_.clear();
    for (const Obj& o : stavke) {
        Stavka stavka;
        if (o) collect(*o, stavka.crtezi);
        stavke_.push_back(std::move(stavka));
    }
    osvezi(true);
}

void PrikazStavki::onEnable() {
    // Until start has filled stavke_ there is nothing to switch; start does the first full pass
    // itself.
    if (!stavke_.empty()) osvezi(true);
}

void PrikazStavki::update() { osvezi(false); }

void PrikazStavki::osvezi(bool sve) {
    if (!kamera) return;
    // With an orthographicSize of 5 the reach is 6.2, so an item leaves only once its whole height
    // is outside.
    const float y = kamera->transform().position().y, reach = kamera->orthographicSize + polaVisine;
    for (std::size_t i = 0; i < stavke_.size() && i < stavke.size(); ++i) {
        if (!stavke[i]) continue;
        const bool vidljiv = std::fabs(stavke[i]->transform().position().y - y) < reach;
        if (!sve && vidljiv == stavke_[i].vidljiv) continue;
        stavke_[i].vidljiv = vidljiv;
        for (Renderer* r : stavke_[i].crtezi) r->setEnabled(vidljiv);
    }
}

}  // namespace zorvel
