#include "menus/loader.hpp"

#include "foundation/names.hpp"
#include "foundation/self_calls.hpp"
#include "dialogs/dijalog.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "services/komunikacija.hpp"

namespace zorvel {

using namespace platform;

void Loader::reflect(Reflect<Loader>& r) {
    r.message(self::UcitajGlavnu, &Loader::UcitajGlavnu);
    r.field("com", &Loader::com)
        .field("HudCamera", &Loader::HudCamera)
        .field("loaderCeo", &Loader::loaderCeo)
        .field("continueDugme", &Loader::continueDugme)
        .field("dugmeZvuk", &Loader::dugmeZvuk)
        .field("rez2dKamera", &Loader::rez2dKamera)
        .field("brojac", &Loader::brojac)
        .field("nastavljeno", &Loader::nastavljeno);
}

// Enabling the loader again starts the count over from 0.
void Loader::onEnable() { startSequence(Loaduj_Scenu_Free()); }

Sequence Loader::Loaduj_Scenu_Free() {
    time().timeScale = 1;
    brojac = 0;
    // The waits add up to at least 300 × 0.01 = 3 s. brojac rises only after a finished wait, so
    // after 150 of them napredak gives 0.5 and it reaches 1 just before the button appears.
    while (brojac < kKoraka) {
        co_await Wait{kKorak};
        ++brojac;
    }
    if (loaderCeo) loaderCeo->setActive(false);
    if (continueDugme) continueDugme->setActive(true);
}

std::string Loader::RaycastFunct2DCamera(Vec2 tach) const { return HudCamera ? dialogs::touchRay(*HudCamera, tach) : ""; }

void Loader::AnimateButton(const Obj& btn, int Onoff) {
    dialogs::animateButton(engine(), btn, Onoff, dialogs::ClickSound::Always);
}

void Loader::update() {
    if (input().pointerDown()) {
        rez2dKamera = RaycastFunct2DCamera(input().pointerPosition());
        log("MouseDown " + rez2dKamera);
        if (!rez2dKamera.empty())
            if (Obj o = find(rez2dKamera)) AnimateButton(o, 1);
    }
    // A tap-to-click brings the press and the release in one frame: both count.
    if (input().pointerUp()) {
        const std::string ime = RaycastFunct2DCamera(input().pointerPosition());
        if (ime == rez2dKamera) ClickOn(ime);
        if (!ime.empty())
            if (Obj o = find(ime)) AnimateButton(o, 2);
        // A finger that slid off still lets the pressed button spring back.
        if (ime != rez2dKamera && !rez2dKamera.empty())
            if (Obj o = find(rez2dKamera)) AnimateButton(o, 2);
    }
}

void Loader::ClickOn(const std::string& boxName) {
    if (boxName != kNastavi) return;
    // Taps that come before the main scene has loaded only animate: one start,
    // one interstitial request, one load counted.
    if (nastavljeno) return;
    nastavljeno = true;
    // Its own sound, past the sound player: the sound switch does not silence it.
    if (dugmeZvuk) dugmeZvuk->play();
    if (com) {
        com->UpaliIgru();
    } else {
        log("Loader: no host bridge; loading the main scene");
        invoke(self::UcitajGlavnu, komunikacija::kCekanjeScene);
    }
}

void Loader::UcitajGlavnu() { loadScene(1); }

}  // namespace zorvel
