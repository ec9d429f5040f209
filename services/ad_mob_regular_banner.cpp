/*
 * Requests a bottom banner after a short wait and keeps it hidden until ShowBanner is called.
 * LoadRegularBanner starts the waiting sequence, which then calls RequestBanner to create the
 * view, attach its listeners and load the ad. Showing or hiding before a view exists only writes a
 * log line and is not remembered.
 */
#include "services/ad_mob_regular_banner.hpp"

#include "foundation/configuration.hpp"
#include "foundation/shared_flags.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/app_services.hpp"

namespace zorvel {

using namespace platform;

void AdMobRegularBanner::reflect(Reflect<AdMobRegularBanner>& r) {
    // The reflected field is a flag telling whether a view exists, not the view itself.
    r.field("bannerView", &AdMobRegularBanner::imaBaner_);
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
    // Cleared before the request, so a load asked for afterwards can start a new wait.
    zahtevCeka_ = false;
    RequestBanner();
}

void AdMobRegularBanner::RequestBanner() {
    const std::string unit = engine().app().configuration().get(config::bannerAdUnitId);
    bannerView = engine().clients().banner->create(unit, BannerSize::SmartBanner, BannerPosition::Bottom);
    imaBaner_ = bannerView != nullptr;
    // The client may give no view; the flag is then already false and nothing is loaded.
    if (!bannerView) return;
    bannerView->hide();
    // The listeners only write log lines; the log outlives the view.
    Log& l = engine().log();
    bannerView->events.loaded = [&l] { l.info("Banner HandleAdLoaded event received"); };
    bannerView->events.failedToLoad = [&l](const std::string& why) {
        l.info("Banner HandleFailedToReceiveAd event received with message: " + why);
    };
    bannerView->events.opened = [&l] { l.info("Banner HandleAdOpened event received"); };
    bannerView->events.closed = [&l] { l.info("Banner HandleAdClosed event received"); };
    bannerView->events.leavingApplication = [&l] { l.info("Banner HandleAdLeavingApplication event received"); };
    BannerRequest request;
    if (flags::komunikacija::adMobTestDeviceActive) request.testDevices.push_back(flags::komunikacija::adMobTestDevice);
    bannerView->load(request);
    // Hidden again after loading, so a request by itself leaves the banner out of sight.
    bannerView->hide();
}

void AdMobRegularBanner::ShowBanner(const std::string&) {
    log("Show Regular Banner");
    if (bannerView) bannerView->show();
}

void AdMobRegularBanner::HideBanner() {
    log("Hide Regular Banner");
    if (bannerView) bannerView->hide();
}

void AdMobRegularBanner::onDestroy() {
    bannerView.reset();
    imaBaner_ = false;
}

}  // namespace zorvel
