#pragma once
// The banner holder beside the host bridge on "Komunikacija". It is asked for
// once, 1.5 s after the bridge first runs, and stays hidden until the main
// menu shows it. The banner view itself comes from the banner ad client;
// until a platform has one, the view stays empty and showing or hiding it
// only says so.

#include "platform/core/behaviour.hpp"

namespace zorvel {

class AdMobRegularBanner : public platform::Script<AdMobRegularBanner> {
public:
    static constexpr const char* kClass = "AdMobRegularBanner";
    static void reflect(platform::Reflect<AdMobRegularBanner>& r);

    static constexpr double kCekanjeZahteva = 0.5;

    bool bannerView = false;  // a banner view exists

    void LoadRegularBanner();
    void RequestBanner();
    void ShowBanner(const std::string&);
    void HideBanner();

private:
    platform::Sequence zahtev();
    bool zahtevCeka_ = false;
};

}  // namespace zorvel
