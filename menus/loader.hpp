#pragma once
// The loading screen of the first scene: a loading indicator that runs
// through 300 short waits, then the continue button "NastaviDugme". A press
// and a release on it (through its own camera `HudCamera`; both may come in
// one frame, as a tap-to-click sends them) play the button's own sound and ask
// the host bridge to start the game, which loads the main scene 0.2 s later.
// Only the first click does so; later ones only animate.

#include <string>

#include "platform/audio/audio.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/render/camera.hpp"

namespace zorvel {

class komunikacija;

class Loader : public platform::Script<Loader> {
public:
    static constexpr const char* kClass = "Loader";
    static void reflect(platform::Reflect<Loader>& r);

    static constexpr int kKoraka = 300;
    static constexpr double kKorak = 0.01;
    static constexpr std::string_view kNastavi = "NastaviDugme";

    // Set with the scene.
    platform::Ref<komunikacija> com;
    platform::Ref<platform::Camera> HudCamera;
    platform::Obj loaderCeo;
    platform::Obj continueDugme;
    platform::Ref<platform::AudioSource> dugmeZvuk;

    std::string rez2dKamera;
    int brojac = 0;  // steps of the loading sequence done
    bool nastavljeno = false;  // the continue has acted

    void onEnable() override;
    void update() override;

    std::string RaycastFunct2DCamera(platform::Vec2 tach) const;
    void AnimateButton(const platform::Obj& btn, int Onoff);
    void ClickOn(const std::string& boxName);
    // Without a host bridge the continue still loads the main scene.
    void UcitajGlavnu();

    // How far the indicator has run, 0 to 1.
    float napredak() const { return static_cast<float>(brojac) / kKoraka; }

private:
    platform::Sequence Loaduj_Scenu_Free();
};

}  // namespace zorvel
