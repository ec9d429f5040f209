#include "services/ad_mob_regular_banner.hpp"

namespace zorvel {

using namespace platform;

void AdMobRegularBanner::reflect(Reflect<AdMobRegularBanner>& r) {
    r.field("bannerView", &AdMobRegularBanner::bannerView);
}

void AdMobRegularBanner::LoadRegularBanner() {
    log("LoadRegularBanner");
    // One request at a time: a second load before the first is made replaces it.
    if (zahtevCeka_) return;
    zahtevCeka_ = true;
    startSequence(zahtev());
}

Sequence AdMobRegularBanner::zahtev() {
    co_await Wait{kCekanjeZahteva};
    zahtevCeka_ = false;
    RequestBanner();
}

void AdMobRegularBanner::RequestBanner() {
    // The banner ad client makes the view here; this platform has none yet.
}

void AdMobRegularBanner::ShowBanner(const std::string&) { log("Show Regular Banner"); }

void AdMobRegularBanner::HideBanner() { log("Hide Regular Banner"); }

}  // namespace zorvel
