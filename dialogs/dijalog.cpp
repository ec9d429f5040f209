/*
 * Does the shared work behind dialog buttons: finds the name under the pointer, plays a button's
 * clip and sound, matches names to keys and asks for a host ad to be closed. The functions keep no
 * state, so the caller holds the pressed name between press and release.
 */
#include "dialogs/dijalog.hpp"

#include "foundation/messages.hpp"
#include "foundation/names.hpp"
#include "foundation/shared_flags.hpp"
#include "platform/anim/animation.hpp"
#include "platform/engine/engine.hpp"

namespace zorvel::dialogs {

using namespace platform;

std::string touchRay(const Camera& camera, Vec2 screenPoint) {
    const Ray ray = camera.screenPointToRay(screenPoint);
    auto hit = camera.engine().physics().raycast(ray.origin, ray.direction, kDometZraka);
    return hit && hit->object ? hit->object->name() : std::string();
}

void animateButton(Engine& e, const Obj& btn, int onOff, ClickSound click) {
    if (!btn || btn->name().find(kDugme) == std::string::npos) return;
    auto* anim = btn->get<Animation>();
    Animation::State* clip = anim ? anim->state(kKlipDugmeta) : nullptr;
    if (onOff == 1) {
        // The sound comes before the clip check, so a button without the clip still clicks.
        if (click == ClickSound::Always) {
            e.send(e.find(names::Zvuci), msg::PustiZvuk, sound::dugme);
        } else if (click == ClickSound::IfZvuciExists) {
            if (Obj zvuci = e.find(names::Zvuci)) e.send(zvuci, msg::PustiZvuk, sound::dugme);
        }
        if (!clip) return;
        clip->speed = 1;
        anim->play(kKlipDugmeta);
    } else {
        if (!clip) return;
        // Playing backwards has to begin at the end of the clip; from time 0 there would be
        // nothing left to play.
        clip->speed = -1;
        clip->setNormalizedTime(1);
        anim->play(kKlipDugmeta);
    }
}

// Order decides, not length: with keys "Play", "PlayAgain", the name "DugmePlayAgain" gives 0, so
// the longer key belongs first.
int matchKey(std::string_view name, std::span<const std::string_view> keys) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (name.find(keys[i]) != std::string_view::npos) return static_cast<int>(i);
    return -1;
}

bool yieldToFullScreenAd(Engine& e) {
    if (!flags::komunikacija::prikazanChartBoost) return false;
    if (Obj bridge = e.find(names::Komunikacija)) e.send(bridge, msg::SkloniChartboost);
    return true;
}

}  // namespace zorvel::dialogs
