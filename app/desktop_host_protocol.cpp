#include "app/desktop_host_protocol.hpp"

#include "foundation/host_protocol.hpp"

namespace app {

namespace host = zorvel::host;
using platform::DesktopHostAnswer;
using Shows = platform::DesktopHostMethod::Shows;

namespace {
DesktopHostAnswer by(const host::Callback& callback) { return {std::string(callback.name)}; }
}  // namespace

void addDesktopHostMethods(platform::DesktopHostConfig& c) {
    c.add(host::PokrenutKorvo, {.shows = Shows::Nothing, .note = "the game has started"});
    c.add(host::PrikaziReklame, {.shows = Shows::Interstitial,
                                 .shown = {by(host::ChartboostPrikazan), by(host::PrikazanaInterstitialReklama)},
                                 .closed = {by(host::ChartboostSklonjen)}});
    // The sound goes off with the video and comes back whether or not it was watched.
    c.add(host::PustiVideoReklame, {.shows = Shows::Video,
                                    .shown = {by(host::ChartboostPrikazan), by(host::UgasiZvukZaVideoReklame)},
                                    .watched = {by(host::OdgledaoVideoReklame)},
                                    .closed = {by(host::UpaliZvukZaVideoReklame), by(host::ChartboostSklonjen)}});
    c.add(host::SkloniChartboost, {.shows = Shows::Close});
    for (auto m : {host::lajkovao, host::twitowao, host::SherujNaFace, host::lajkovaoVK})
        c.add(m, {.shows = Shows::Page});
    // Only the VK share is reported back, once its page is open.
    c.add(host::SherujNaVK, {.shows = Shows::Page, .opened = {by(host::SherovaoNaVK)}});
}

}  // namespace app
