/*
 * Runs the main menu and prepares the main scene behind it. onEnable refreshes the buttons, the
 * fish, the banner and the coins whenever the menu opens, while start does the work of a load and
 * either goes on with a duel or clears its flag. Clicks pass through klik and the shared pause to
 * posleCekanja, which mostly sends the dialog controller the number of the next dialog. A duel is
 * prepared by duelSetUp, whether it is new or goes on after a reload.
 */
#include "menus/pocetni_dijalog.hpp"

#include <array>

#include "foundation/coin_balance.hpp"
#include "foundation/coins.hpp"
#include "foundation/names.hpp"
#include "foundation/store_keys.hpp"
#include "dialogs/kontrola_dijaloga.hpp"
#include "menus/sortiraj_dugmice.hpp"
#include "menus/usluge.hpp"
#include "platform/engine/engine.hpp"

namespace zorvel {

using namespace platform;

namespace {

constexpr std::array<std::string_view, 8> kKeys = {"StartDugme",       "DuelDugme", "LeaderBoardDugme",
                                                   "PodesavanjaDugme", "IzborRibicaDugme", "ShopDugme",
                                                   "MoreGamesDugme",   "PrivacyDugme"};

// Height given to Igrac1PozZaDuel when a duel is set up.
constexpr float kIgrac1VisinaZaDuel = -0.5632662f;

// Edge anchors are switched on by their class name: they belong to screen fitting.
void switchOn(const Obj& o, std::string_view behaviour) {
    if (!o) return;
    for (auto& c : o->components())
        if (c->typeName() == behaviour) c->setEnabled(true);
}

void show(const Obj& o) {
    if (o) o->setActive(true);
}

}  // namespace

void PocetniDijalog::reflect(Reflect<PocetniDijalog>& r) {
    protokol(r);
    r.field("novcici1", &PocetniDijalog::novcici1)
        .field("Igrac1PozZaDuel", &PocetniDijalog::Igrac1PozZaDuel)
        .field("Igrac1Dugme", &PocetniDijalog::Igrac1Dugme)
        .field("Igrac2Dugme", &PocetniDijalog::Igrac2Dugme)
        .field("PreprekaGore", &PocetniDijalog::PreprekaGore)
        .field("PreprekaDole", &PocetniDijalog::PreprekaDole)
        .field("BlokadazaDuel", &PocetniDijalog::BlokadazaDuel)
        .field("CPU", &PocetniDijalog::CPU)
        .field("igrac", &PocetniDijalog::igrac)
        .field("duelDugme", &PocetniDijalog::duelDugme)
        .field("sesije", &PocetniDijalog::sesije)
        .field("izadjiIzIgre", &PocetniDijalog::izadjiIzIgre);
}

PocetniDijalog::Keys PocetniDijalog::kljucevi() const { return kKeys; }

// The row of buttons is optional: without a SortirajDugmice on this object nothing happens.
void PocetniDijalog::OsveziDugmice() {
    if (auto* row = gameObject().get<SortirajDugmice>()) row->DodajDugmiceUNiz();
}

void PocetniDijalog::onEnable() {
    OsveziDugmice();
    for (const Obj& o : igrac) show(o);
    send(find(names::KontrolaRibiica), msg::IzaberiRibicu);
    send(find(names::SveRibe), msg::PodesiIzaRibe);
    // No banner is asked for when a duel goes on after a reload, since duelSetUp would have it
    // hidden again. Both flags must be set; either one alone still shows it.
    if (!(duel && flags::DuelDijalog::nastaviduel))
        if (Obj k = find(names::Komunikacija)) send(k, msg::PrikaziBaner);
    // Together with onDisable this lets nazad quit only while the menu is open.
    izadjiIzIgre = true;
    novcici1->setText(std::to_string(CoinBalance(store()).shown()));
}

void PocetniDijalog::onDisable() { izadjiIzIgre = false; }

void PocetniDijalog::start() {
    if (flags::komunikacija::logujse) {
        // Cleared before the board is looked for, so a later load does not sign in again even if
        // no board was found.
        flags::komunikacija::logujse = false;
        if (Obj board = find(names::GoogleLeaderBord)) send(board, msg::LogujSenaLeaderBord);
    }
    send(find(names::KontrolaRibiica), msg::IzaberiRibicu);
    sesije += 1;
    // The member, not a fixed 1, is added to the stored count. Starting from its default 0 it is 1
    // here, so a stored 41 becomes 42.
    store().setInt(keys::sesije, addSaturated(store().getInt(keys::sesije), sesije));
    if (flags::DuelDijalog::nastaviduel)
        duelSetUp(false);
    else
        // Every way out of a duel clears the flag but a reload from outside
        // the duel dialogs (the developer key R): left set, the menu's round
        // would take no taps and its end would open the duel dialog with no
        // second fish in the scene.
        duel = false;
}

// Called with true from the menu's button and with false from start after a reload, where the wins
// counted so far must survive.
void PocetniDijalog::duelSetUp(bool resetWins) {
    if (Obj k = find(names::Komunikacija)) send(k, msg::SkloniBaner);
    show(CPU);
    if (Igrac1PozZaDuel) {
        // Only the height changes; x and z keep the values the scene gave them.
        Vec3 p = Igrac1PozZaDuel->transform().position();
        p.y = kIgrac1VisinaZaDuel;
        Igrac1PozZaDuel->transform().setPosition(p);
    }
    if (duelDugme) duelDugme->setActive(false);
    // The shared flag, read by the pause script too: from here on igraTece accepts only the duel's
    // game dialog and no longer a single-player round.
    duel = true;
    show(Igrac1Dugme);
    show(Igrac2Dugme);
    switchOn(PreprekaDole, "ZalepiDole");
    switchOn(PreprekaGore, "ZalepiGore");
    show(BlokadazaDuel);
    if (resetWins) {
        store().setInt(keys::BrojPobedaIgrac, 0);
        store().setInt(keys::BrojPobedaCPU, 0);
    }
    send(find(names::Dijalozi), msg::KojiDijalog, KontrolaDijaloga::kDuel);
}

void PocetniDijalog::nazad() {
    if (!izadjiIzIgre) return;
    log("Izlazim izi igre");
    menus::quitApp(engine());
}

void PocetniDijalog::klik(const std::string& key) {
    // Returns before the pause is started, so this key has no branch in posleCekanja.
    if (key == "PrivacyDugme") {
        menus::openLink(engine(), menus::Link::PrivacyPolicy);
        return;
    }
    startSequence(pokreniSapauzom(key));
}

// Start leads to the tutorial the first time and to the round from then on; the stored number
// decides.
void PocetniDijalog::startOrTutorial() {
    if (store().getInt(keys::tutorijal) != 0) {
        send(find(names::SveRibe), msg::PodesiPrviPut);
        if (Obj k = find(names::Komunikacija)) send(k, msg::SkloniBaner);
        return;
    }
    // Stored before the dialog opens, so a tutorial left halfway is not shown again at the next
    // Start.
    store().setInt(keys::tutorijal, 1);
    const bool thai = store().getText(keys::jezik) == "tajlandski";
    send(find(names::Dijalozi), msg::KojiDijalog,
         thai ? KontrolaDijaloga::kTutorijalTajlandski : KontrolaDijaloga::kTutorijal);
}

void PocetniDijalog::posleCekanja(const std::string& key) {
    if (key == "StartDugme") {
        startOrTutorial();
    } else if (key == "DuelDugme") {
        // A duel chosen from the menu begins at 0 wins to 0.
        duelSetUp(true);
    } else if (key == "LeaderBoardDugme") {
        log("Leader Board Dugme");
        // Tested first, unlike the original: a main scene run alone has no board to show.
        if (Obj board = find(names::GoogleLeaderBord)) send(board, msg::ShowLeaderBoard);
    } else if (key == "PodesavanjaDugme") {
        send(find(names::Dijalozi), msg::KojiDijalog, KontrolaDijaloga::kPodesavanja);
    } else if (key == "IzborRibicaDugme") {
        send(find(names::Dijalozi), msg::KojiDijalog, KontrolaDijaloga::kIzborRibica);
    } else if (key == "ShopDugme") {
        send(find(names::Dijalozi), msg::KojiDijalog, KontrolaDijaloga::kProdavnica);
    } else if (key == "MoreGamesDugme") {
        menus::openLink(engine(), menus::Link::DeveloperPage);
    }
}

}  // namespace zorvel
