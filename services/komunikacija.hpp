#pragma once
// The host bridge on "Komunikacija": the game's calls to the host activity
// (ads, the start-up call), the interstitial limit, the banner messages,
// and the loading screen's continue. Kept across scene loads from the
// first scene on, so one serves the whole process.

#include <string>
#include <string_view>

#include "foundation/shared_flags.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/services/host_method.hpp"

namespace zorvel {

class AdMobRegularBanner;

class komunikacija : public platform::Script<komunikacija>, public flags::komunikacija {
public:
    static constexpr const char* kClass = "komunikacija";
    static void reflect(platform::Reflect<komunikacija>& r);

    static constexpr double kRazmakReklama = 30;  // seconds of real time between interstitials
    static constexpr double kCekanjeScene = 0.2;
    static constexpr double kCekanjeBanera = 1;

    platform::Ref<AdMobRegularBanner> banner;

    void start() override;

    // Messages.
    void PrikaziBaner();
    void SkloniBaner();
    void UpaliObicneReklame();
    // Direct calls: the loading screen's continue and the back key over a full-screen ad.
    void UpaliIgru();
    void SkloniChartboost();
    bool OgranicenjeZaReklame();

    // Delayed self-calls.
    void UcitajBaner();
    void LoadScene();

    // Host callbacks about the full-screen ad.
    void ChartboostPrikazan(const std::string&);
    void ChartboostSklonjen(const std::string&);
    void PrikazanaInterstitialReklama(const std::string&);
    // Host callbacks about rewards, the video's sound and the ad test device
    // (komunikacija_nagrade.cpp). Their texts come from outside the game.
    static constexpr int kNagrada = 100;  // coins per watched video and per reported VK share
    void OdgledaoVideoReklame(const std::string& poruka);
    void UgasiZvukZaVideoReklame(const std::string&);
    void UpaliZvukZaVideoReklame(const std::string&);
    void SherovaoNaVK(const std::string&);
    void PodesiAdMobTestDevice(const std::string& uredjaj);

private:
    void pozoviHost(platform::HostMethod method, std::string_view argument);
};

}  // namespace zorvel
