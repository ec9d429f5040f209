/*
 * Disables the renderers of rows too far above or below the camera. start gathers the renderers
 * under each row once, and update compares heights and touches them only when a row's answer
 * changes. redovi_ is matched to redovi by index, so the two must keep the same order.
 */
#include "menus/prikaz_redova.hpp"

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

void PrikazRedova::reflect(Reflect<PrikazRedova>& r) {
    r.field("kamera", &PrikazRedova::kamera).field("redovi", &PrikazRedova::redovi).field("visinaReda", &PrikazRedova::visinaReda);
}

void PrikazRedova::start() {
    redovi_.clear();
    for (const Obj& o : redovi) {
        Red red;
        if (o) collect(*o, red.crtezi);
        // A missing row still gets an entry, which keeps the indexes aligned.
        redovi_.push_back(std::move(red));
    }
    osvezi(true);
}

void PrikazRedova::onEnable() {
    if (!redovi_.empty()) osvezi(true);
}

void PrikazRedova::update() { osvezi(false); }

void PrikazRedova::osvezi(bool sve) {
    if (!kamera) return;
    // With an orthographicSize of 5 the reach is 7.8: a row 7 units away is drawn, one 8 away is
    // not.
    const float y = kamera->transform().position().y, reach = kamera->orthographicSize + visinaReda;
    for (std::size_t i = 0; i < redovi_.size() && i < redovi.size(); ++i) {
        if (!redovi[i]) continue;
        const bool vidljiv = std::fabs(redovi[i]->transform().position().y - y) < reach;
        if (!sve && vidljiv == redovi_[i].vidljiv) continue;
        redovi_[i].vidljiv = vidljiv;
        for (Renderer* r : redovi_[i].crtezi) r->setEnabled(vidljiv);
    }
}

}  // namespace zorvel
