#pragma once
// The banner holder beside the host bridge on "Komunikacija". It is asked for
// once, 1.5 s after the bridge first runs, through the platform's banner ad
// client: a full-width banner at the bottom of the screen, hidden until the
// main menu shows it. The view goes with the behaviour.

#include <memory>

#include "platform/core/behaviour.hpp"
#include "platform/services/service_clients.hpp"

namespace zorvel {

class AdMobRegularBanner : public platform::Script<AdMobRegularBanner> {
public:
    static constexpr const char* kClass = "AdMobRegularBanner";
    static void reflect(platform::Reflect<AdMobRegularBanner>& r);

    static constexpr double kCekanjeZahteva = 0.5;

    // Empty until the banner is requested.
    std::unique_ptr<platform::BannerView> bannerView;

    void LoadRegularBanner();
    void RequestBanner();
    void ShowBanner(const std::string&);
    void HideBanner();
    void onDestroy() override;

private:
    platform::Sequence zahtev();
    bool zahtevCeka_ = false;
    bool imaBaner_ = false;  // shown by the inspector
};

}  // namespace zorvel
