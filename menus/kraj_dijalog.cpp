/*
 * Fills the game-over dialog from the store in start and answers its two buttons. A click goes
 * through klik, which starts the shared button pause, and posleCekanja then does the button's
 * work: a scene load or the share sequence. The back key skips that pause and goes straight to the
 * load.
 */
#include "menus/kraj_dijalog.hpp"

#include <array>

#include "foundation/coin_balance.hpp"
#include "foundation/names.hpp"
#include "foundation/store_keys.hpp"
#include "menus/usluge.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/display.hpp"

namespace zorvel {

using namespace platform;

namespace {
constexpr std::array<std::string_view, 2> kKeys = {"RestartDugme", "ShareDugme"};
}

void KrajDijalog::reflect(Reflect<KrajDijalog>& r) {
    protokol(r);
    r.field("TrenutniSkorVeliki", &KrajDijalog::TrenutniSkorVeliki)
        .field("trenutniSkor", &KrajDijalog::trenutniSkor)
        .field("Novcici", &KrajDijalog::Novcici)
        .field("BestSkor", &KrajDijalog::BestSkor)
        .field("UkupnoSesija", &KrajDijalog::UkupnoSesija);
}

KrajDijalog::Keys KrajDijalog::kljucevi() const { return kKeys; }

// A coin left in the playfield would show through the dialog.
void KrajDijalog::awake() {
    if (Obj coin = find(names::PomocClone)) destroy(coin);
}

// The pause script's igraTece needs this flag for a single-player round, so with it cleared Start
// and P no longer pause behind the dialog.
void KrajDijalog::onEnable() { flags::PocetniDijalog::obicnaIgra = false; }

void KrajDijalog::start() {
    // Only this object is optional; the four labels below must be set with the scene.
    if (TrenutniSkorVeliki) TrenutniSkorVeliki->setActive(false);
    Novcici->setText(std::to_string(CoinBalance(store()).shown()));
    BestSkor->setText(std::to_string(store().getInt(keys::score)));
    UkupnoSesija->setText(std::to_string(store().getInt(keys::sesije)));
    trenutniSkor->setText(std::to_string(store().getInt(keys::trenutniSkor)));
}

void KrajDijalog::askForInterstitial() {
    if (Obj k = find(names::Komunikacija)) send(k, msg::UpaliObicneReklame);
}

// The load is asked for before the ad: a host that fails the ad request ends
// the step, and must not leave the player on the game-over dialog.
void KrajDijalog::nazad() {
    loadScene(scene::glavna);
    askForInterstitial();
}

void KrajDijalog::klik(const std::string& key) {
    startSequence(pokreniSapauzom(key));
    // Asked for at the click, while the pause is still running, so the request is out before
    // posleCekanja loads the scene.
    if (key == "RestartDugme") askForInterstitial();
}

void KrajDijalog::posleCekanja(const std::string& key) {
    if (key == "RestartDugme") {
        loadScene(scene::glavna);
    } else if (key == "ShareDugme") {
        log("Share Dugme");
        startSequence(ShareScreenshot());
    }
}

Sequence KrajDijalog::ShareScreenshot() {
    co_await EndOfFrame{};
    Display* display = engine().display();
    // Without a display the picture stays empty, and the pixel test below ends the share.
    RgbImage shot = display ? display->capture() : RgbImage{};
    co_await EndOfFrame{};
    if (shot.pixels.empty()) {
        log("Share: nothing has been drawn to capture");
        co_return;
    }
    const std::string folder = menus::cacheFolder(engine());
    if (folder.empty()) co_return;  // said by the services
    const std::string path = folder + "/" + kSlika;
    if (!writeOwnedPng(path, shot)) {
        log("Share: the picture could not be written");
        co_return;
    }
    const std::string text = "This game is awesome... \n " + menus::configuredLink(engine(), menus::Link::StorePage);
    menus::shareFile(engine(), path, kTema, text);
}

}  // namespace zorvel
