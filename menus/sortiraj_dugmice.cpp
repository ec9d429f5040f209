#include "menus/sortiraj_dugmice.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"

namespace zorvel {

using namespace platform;

void SortirajDugmice::reflect(Reflect<SortirajDugmice>& r) {
    r.field("Dugmici", &SortirajDugmice::Dugmici)
        .field("HudCamera", &SortirajDugmice::HudCamera)
        .field("nizDugmica", &SortirajDugmice::nizDugmica);
}

void SortirajDugmice::DodajDugmiceUNiz() {
    nizDugmica.clear();
    for (const Obj& b : Dugmici)
        if (b && b->activeSelf()) nizDugmica.push_back(b);
    PodesiDugmice();
}

void SortirajDugmice::PodesiDugmice() {
    const int w = screen().width(), h = screen().height();
    laidOutW_ = w;
    laidOutH_ = h;
    if (nizDugmica.empty()) return;
    const Camera& cam = *HudCamera;
    auto worldX = [&](float screenX) { return cam.screenToWorldPoint({screenX, 0, 0}).x; };
    // A screen wider than tall keeps the row inside the centred square of
    // side H; one wider than the playfield's column keeps it inside that
    // column too, where the playfield and the banner are.
    float left = w > h ? worldX(static_cast<float>(w / 2 - h / 2)) : worldX(0);
    float right = w > h ? worldX(static_cast<float>(h / 2 + w / 2)) : worldX(static_cast<float>(w));
    const Rect column = screen().contentColumn();
    left = std::max(left, worldX(column.x * static_cast<float>(w)));
    right = std::min(right, worldX((column.x + column.w) * static_cast<float>(w)));
    const float slot = (right - left) / static_cast<float>(nizDugmica.size());
    for (std::size_t i = 0; i < nizDugmica.size(); ++i) {
        Transform& t = nizDugmica[i]->transform();
        Vec3 p = t.position();
        p.x = left + slot * 0.5f + slot * static_cast<float>(i);
        t.setPosition(p);
    }
}

void SortirajDugmice::update() {
    if (screen().width() != laidOutW_ || screen().height() != laidOutH_) DodajDugmiceUNiz();
}

}  // namespace zorvel
