/*
 * Redraws the bar's fill from the loader's step count, and only when the clamped count differs
 * from the last one drawn.
 */
#include "menus/traka_ucitavanja.hpp"

#include <algorithm>

#include "menus/loader.hpp"

namespace zorvel {

using namespace platform;

void TrakaUcitavanja::reflect(Reflect<TrakaUcitavanja>& r) {
    r.field("loader", &TrakaUcitavanja::loader).field("punjenje", &TrakaUcitavanja::punjenje);
}

void TrakaUcitavanja::update() {
    if (!loader || !punjenje) return;
    const int koraci = std::clamp(loader->brojac, 0, Loader::kKoraka);
    if (koraci == nacrtano_) return;
    nacrtano_ = koraci;
    // Never shorter than its own height, so the rounded ends stay round.
    const float h = std::max(0.01f, velicina.y);
    // At half the steps a bar 4 wide gets a fill 2 wide centred at x = -1, so its left end stays
    // at -2.
    const float w = std::max(h, velicina.x * static_cast<float>(koraci) / Loader::kKoraka);
    punjenje->shapes = {Shape::roundedRect({-velicina.x / 2 + w / 2, 0}, {w, h}, h / 2, boja)
                            .withGradient(Color{boja.r * 0.85f, boja.g * 0.92f, boja.b, boja.a})};
}

}  // namespace zorvel
