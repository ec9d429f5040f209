#include "menus/fokus_ribica.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"

namespace zorvel {

using namespace platform;

bool pokaziRibu(IzborRibicaKontrola& izbor, const std::string& ime) {
    if (IzborRibicaKontrola::brojRibe(ime) == 0 || !izbor.kameraZaFishShop || !izbor.NasaKamera) return false;
    Obj fish = izbor.engine().find(ime);
    if (!fish) return false;
    const Camera& cam = *izbor.kameraZaFishShop;
    const Rect view = cam.pixelRect();
    if (view.h <= 0) return false;
    const float y = cam.worldToScreenPoint(fish->transform().position()).y;
    // The top of the view holds the fixed camera's badge and Back: keep clear of it.
    const float low = view.y + 0.15f * view.h, high = view.y + 0.72f * view.h;
    const float unitsPerPixel = 2 * cam.orthographicSize / view.h;
    float shift = 0;
    if (y < low) shift = -(low - y) * unitsPerPixel;
    if (y > high) shift = (y - high) * unitsPerPixel;
    if (shift == 0) return false;
    Transform& t = izbor.NasaKamera->transform();
    Vec3 p = t.position();
    p.y = std::clamp(p.y + shift, izbor.granicaDole, izbor.granicaGore);
    t.setPosition(p);
    izbor.podesikameru = false;  // no snap back to a station
    return true;
}

}  // namespace zorvel
