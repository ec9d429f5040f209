// The host bridge's callbacks about rewards, the video's sound and the ad
// test device. Each text comes from the host activity: what is written to
// the log is cut short and stripped of control characters, and a test-device
// id must look like one before it can reach an ad request.

#include <algorithm>

#include "foundation/coin_balance.hpp"
#include "foundation/names.hpp"
#include "foundation/store_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/core/utf8.hpp"
#include "services/komunikacija.hpp"

namespace zorvel {

namespace {

constexpr std::size_t kNajduzeULogu = 120;
constexpr std::size_t kNajduziUredjaj = 128;

bool izgledaKaoUredjaj(std::string_view id) {
    return !id.empty() && id.size() <= kNajduziUredjaj &&
           std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
           });
}

}  // namespace

void komunikacija::OdgledaoVideoReklame(const std::string& poruka) {
    log(" Odgledan video " + platform::forLogLine(poruka, kNajduzeULogu));
    CoinBalance(store()).earn(kNagrada);
    // The shop's balance follows the reward itself, whether or not a resume comes.
    if (platform::Obj shop = find(names::ShopDijalog)) send(shop, msg::PodesiEkrane);
}

void komunikacija::UgasiZvukZaVideoReklame(const std::string&) {
    if (store().getText(keys::zvuk) == keys::value::zvukUkljucen) engine().audio().setMasterVolume(0);
}

void komunikacija::UpaliZvukZaVideoReklame(const std::string&) {
    if (store().getText(keys::zvuk) == keys::value::zvukUkljucen) engine().audio().setMasterVolume(1);
}

void komunikacija::SherovaoNaVK(const std::string&) {
    store().setText(keys::shareVK, "share");
    CoinBalance(store()).earn(kNagrada);
    if (platform::Obj shop = find(names::ShopDijalog)) send(shop, msg::PodesiEkrane);
}

void komunikacija::PodesiAdMobTestDevice(const std::string& uredjaj) {
    if (!izgledaKaoUredjaj(uredjaj)) {
        log("Reklame: test device id refused: it must be 1 to 128 letters, digits, '-' or '_'");
        return;
    }
    log("Reklame Podesava Ad Mob Test: " + uredjaj);
    adMobTestDeviceActive = true;
    adMobTestDevice = uredjaj;
}

}  // namespace zorvel
