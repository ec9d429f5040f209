#include "menus/tutorijal_skripta.hpp"

#include "foundation/names.hpp"
#include "dialogs/dijalog.hpp"
#include "platform/engine/engine.hpp"

namespace zorvel {

using namespace platform;

void TutorijalSkripta::reflect(Reflect<TutorijalSkripta>& r) { r.field("kamera", &TutorijalSkripta::kamera); }

void TutorijalSkripta::update() {
    if (!input().pointerDown()) return;
    if (dialogs::touchRay(*kamera, input().pointerPosition()).find("Tutorijal") == std::string::npos) return;
    gameObject().setActive(false);
    send(find(names::SveRibe), msg::PodesiPrviPut);
    // Tested first: a main scene run alone has no host bridge, and the round has already started.
    if (Obj k = find(names::Komunikacija)) send(k, msg::SkloniBaner);
}

}  // namespace zorvel
