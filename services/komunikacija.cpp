/*
 * Passes messages between the game, the banner behaviour and the host activity. Outgoing calls go
 * through pozoviHost; what the host reports comes back as messages registered in reflect(). The
 * interstitial limit spans both directions: UpaliObicneReklame asks for an ad only if
 * OgranicenjeZaReklame allows it, and the host's callback that an ad was shown restarts the
 * interval. start() must run before the banner messages can have an effect, because it looks the
 * banner up.
 */
#include "services/komunikacija.hpp"

#include "foundation/host_protocol.hpp"
#include "foundation/names.hpp"
#include "foundation/self_calls.hpp"
#include "platform/engine/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/services/host_activity.hpp"
#include "services/ad_mob_regular_banner.hpp"

namespace zorvel {

using namespace platform;

void komunikacija::reflect(Reflect<komunikacija>& r) {
    r.message(msg::PrikaziBaner, &komunikacija::PrikaziBaner)
        .message(msg::SkloniBaner, &komunikacija::SkloniBaner)
        .message(msg::UpaliObicneReklame, &komunikacija::UpaliObicneReklame)
        .message(msg::SkloniChartboost, &komunikacija::SkloniChartboost)
        .message(host::ChartboostPrikazan, &komunikacija::ChartboostPrikazan)
        .message(host::ChartboostSklonjen, &komunikacija::ChartboostSklonjen)
        .message(host::PrikazanaInterstitialReklama, &komunikacija::PrikazanaInterstitialReklama)
        .message(host::OdgledaoVideoReklame, &komunikacija::OdgledaoVideoReklame)
        .message(host::UgasiZvukZaVideoReklame, &komunikacija::UgasiZvukZaVideoReklame)
        .message(host::UpaliZvukZaVideoReklame, &komunikacija::UpaliZvukZaVideoReklame)
        .message(host::SherovaoNaVK, &komunikacija::SherovaoNaVK)
        .message(host::PodesiAdMobTestDevice, &komunikacija::PodesiAdMobTestDevice)
        .message(self::UcitajBaner, &komunikacija::UcitajBaner)
        .message(self::LoadScene, &komunikacija::LoadScene);
    r.field("banner", &komunikacija::banner);
}

void komunikacija::pozoviHost(HostMethod method, std::string_view argument) { host().call(method, argument); }

void komunikacija::start() {
    keepAcrossLoads();
    // Stays empty when the object carries no AdMobRegularBanner, which is why each later use tests
    // it.
    banner = gameObject().get<AdMobRegularBanner>();
    pozoviHost(host::PokrenutKorvo, "aaaa");
    invoke(self::UcitajBaner, kCekanjeBanera);
}

void komunikacija::UcitajBaner() {
    if (banner) banner->LoadRegularBanner();
}

void komunikacija::PrikaziBaner() {
    log("Reklame PrikaziBaner");
    if (banner) banner->ShowBanner("");
}

void komunikacija::SkloniBaner() {
    log("Reklame SkloniBaner");
    if (banner) banner->HideBanner();
}

// Compares real time since start-up with the last reported ad. With an ad at 100 s, a call at
// 129.9 s gives false and one at 130 s gives true, since the bound is inclusive.
bool komunikacija::OgranicenjeZaReklame() {
    const double sada = time().realtimeSinceStartup();
    log("trenutnoVreme: " + std::to_string(sada));
    log("razliak: " + std::to_string(sada - vremePrikazaReklame));
    log("vremePrikazaReklame: " + std::to_string(vremePrikazaReklame));
    return sada - vremePrikazaReklame >= kRazmakReklama;
}

void komunikacija::UpaliObicneReklame() {
    if (!OgranicenjeZaReklame()) {
        log("Zabranjen poziv reklame 30 sek");
        return;
    }
    log("Reklame Korvo mini games : ");
    log(" ------------ Palim reklame na ulazu -------------- ");
    pozoviHost(host::PrikaziReklame, "Default");
}

void komunikacija::UpaliIgru() {
    // The load is asked for first: a host that fails the ad request ends
    // this step, and must not leave the player on the loading screen.
    invoke(self::LoadScene, kCekanjeScene);
    // A refusal by the interval only skips the ad; the scene load scheduled above still happens.
    UpaliObicneReklame();
}

void komunikacija::LoadScene() { loadScene(1); }

void komunikacija::SkloniChartboost() {
    log("Sklanjam Chartboost reklamu preko celog ekrana");
    // Does not clear prikazanChartBoost; the flag falls when the host answers with
    // ChartboostSklonjen.
    pozoviHost(host::SkloniChartboost, "aaaa");
}

void komunikacija::ChartboostPrikazan(const std::string&) { prikazanChartBoost = true; }

void komunikacija::ChartboostSklonjen(const std::string&) { prikazanChartBoost = false; }

void komunikacija::PrikazanaInterstitialReklama(const std::string&) {
    // The interval counts from the moment the host reports an ad as shown, not from the request,
    // so a request that produces no ad does not block the next one.
    vremePrikazaReklame = static_cast<float>(time().realtimeSinceStartup());
    log("vremePrikazaReklame2: " + std::to_string(static_cast<float>(vremePrikazaReklame)));
}

}  // namespace zorvel
