/*
 * Runs the coin shop's buttons and keeps its balance label current. The dialog base gets the
 * button names from kljucevi() and the shop acts on a key in posleCekanja(), which sends social
 * buttons through drustvenaAkcija() and the video button straight to the host. The label is
 * redrawn from the store by prikaziNovcice(), either at once or half a second later through
 * podesiTeskt(), so no balance is held here.
 */
#include "services/shop_dijalog.hpp"

#include <array>

#include "foundation/coin_balance.hpp"
#include "foundation/host_protocol.hpp"
#include "foundation/names.hpp"
#include "foundation/store_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/host_activity.hpp"

namespace zorvel {

namespace {

// These names must match the strings compared in posleCekanja(); a key without a branch there does
// nothing.
constexpr std::array<std::string_view, 7> kKeys = {"BackDugme",      "WatchDugme",  "LikeDugme",  "TweetDugme",
                                                   "ShareFaceDugme", "ShareVKDugme", "LikeVKDugme"};
constexpr const char* kArg = "aaaa";
constexpr double kOsvezavanje = 0.5;

}  // namespace

void ShopDijalog::reflect(platform::Reflect<ShopDijalog>& r) {
    protokol(r);
    r.message(msg::PodesiEkrane, &ShopDijalog::PodesiEkrane)
        .field("ukupnoNovcica", &ShopDijalog::ukupnoNovcica)
        .field("igrac", &ShopDijalog::igrac);
}

ShopDijalog::Keys ShopDijalog::kljucevi() const { return kKeys; }

void ShopDijalog::onEnable() {
    store().setText(keys::lajkFace, "lajkovao");
    store().setText(keys::shareFace, "lajkovao");
    for (const platform::Obj& o : igrac)
        if (o) o->setActive(false);
    prikaziNovcice();
    // The label is drawn at once and again after 0.5 s, which picks up coins credited shortly
    // after opening.
    startSequence(podesiTeskt());
}

void ShopDijalog::onApplicationPause(bool paused) {
    // Acts on resume only, and only while the shop is on screen; a hidden shop redraws in
    // onEnable() when it next opens.
    if (!paused && gameObject().activeInHierarchy()) startSequence(podesiTeskt());
}

void ShopDijalog::PodesiEkrane() { startSequence(podesiTeskt()); }

platform::Sequence ShopDijalog::podesiTeskt() {
    co_await platform::Wait{kOsvezavanje};
    prikaziNovcice();
}

void ShopDijalog::prikaziNovcice() { ukupnoNovcica->setText(std::to_string(CoinBalance(store()).shown())); }

// Pays nothing here: the reward is credited when the host reports the video watched, and the
// bridge then sends PodesiEkrane to refresh the label.
void ShopDijalog::PustiVideoReklame() { host().call(host::PustiVideoReklame, kArg); }

void ShopDijalog::drustvenaAkcija(platform::HostMethod metoda, std::string_view kljuc, std::string_view vrednost) {
    // A failing host call ends the action here: nothing written, nothing paid.
    host().call(metoda, kArg);
    // The text is stored before the coins are added, and both follow the host call, so an
    // exception from the host leaves the store untouched.
    store().setText(kljuc, vrednost);
    CoinBalance(store()).earn(kNagrada);
    // A page opened on a desktop does not pause the game: no resume would
    // bring the new balance, so it shows at once.
    prikaziNovcice();
}

void ShopDijalog::posleCekanja(const std::string& key) {
    if (key == "BackDugme") {
        nazad();
    } else if (key == "WatchDugme") {
        log("Watch Dugme");
        PustiVideoReklame();
    } else if (key == "LikeDugme") {
        drustvenaAkcija(host::lajkovao, keys::lajkFace, "lajkovao");
    } else if (key == "TweetDugme") {
        drustvenaAkcija(host::twitowao, keys::twitt, "twitovao");
    } else if (key == "ShareFaceDugme") {
        log("Share Face Dugme");
        drustvenaAkcija(host::SherujNaFace, keys::shareFace, "shareFace");
    } else if (key == "ShareVKDugme") {
        log("Share VK Dugme");
        drustvenaAkcija(host::SherujNaVK, keys::shareVK, "shareVK");
    } else if (key == "LikeVKDugme") {
        drustvenaAkcija(host::lajkovaoVK, keys::Likevk, "lajkovaoa");
    }
}

void ShopDijalog::nazad() { send(find(names::Dijalozi), msg::KojiDijalog, 0); }

}  // namespace zorvel
