/*
 * Shows the score between duel games and turns input into the next step. Enabling it lights the
 * stars from the stored wins and starts two one-second waits: one lifts blokada, the other
 * switches to the end screen if a side has three wins. KontrolaPobednikaDuela sends the game's
 * result after it has stored the wins, so the repaints here read the store afresh. update handles
 * back, keys, presses and releases in that order, and every way out sets nastaviduel before
 * loading scene::glavna.
 */
#include "duel/duel_dijalog.hpp"

#include "duel/duel_keys.hpp"
#include "duel/kontrola_pobednika_duela.hpp"
#include "duel/protivnik.hpp"
#include "foundation/names.hpp"
#include "foundation/store_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/settings_store.hpp"
#include "round/fish_helpers.hpp"

namespace zorvel {

using namespace platform;

namespace {
constexpr std::array<std::string_view, 5> kKeys = {"MenuDugme", "NextDugme", "MenuGoreDugme", "NextGoreDugme", "ProtivnikDugme"};
// Order matters: update reads entry 2 as the name the second side's area must have before the L
// key counts.
constexpr std::array<std::string_view, 3> kContinue = {"Blokada", "Igrac1Dugmme", "Igrac2Dugmme"};

void setActive(const Obj& o, bool on) {
    if (o) o->setActive(on);
}
// An index past the end gives an empty Obj, which setActive ignores, so a short text list is
// tolerated.
Obj at(const std::vector<Obj>& list, std::size_t i) { return i < list.size() ? list[i] : Obj{}; }
}  // namespace

DuelWins readDuelWins(const SettingsStore& store) {
    return {duel::readWins(store.getInt(keys::BrojPobedaIgrac)), duel::readWins(store.getInt(keys::BrojPobedaCPU))};
}

void DuelDijalog::reflect(Reflect<DuelDijalog>& r) {
    r.message(msg::PobednikIgreuDuelu, &DuelDijalog::PobednikIgreuDuelu);
    protokol(r);
    r.field("DugmicizaKrajDuela", &DuelDijalog::DugmicizaKrajDuela)
        .field("igrac1Dugme", &DuelDijalog::igrac1Dugme)
        .field("igrac2Dugme", &DuelDijalog::igrac2Dugme)
        .field("progress", &DuelDijalog::progress)
        .field("zvezdiceIgrac1", &DuelDijalog::zvezdiceIgrac1)
        .field("zvezdiceIgrac2", &DuelDijalog::zvezdiceIgrac2)
        .field("blokada", &DuelDijalog::blokada)
        .field("draw1", &DuelDijalog::draw1)
        .field("draw2", &DuelDijalog::draw2);
}

DuelDijalog::Keys DuelDijalog::kljucevi() const { return kKeys; }

void DuelDijalog::onEnable() {
    zvukKlika = dialogs::ClickSound::Always;
    blokada = true;
    // Must start before sacekaj: both wait a second, and at three wins the end screen's blokada =
    // true has to land after this sequence's false.
    startSequence(sacekajzaBlokadau());
    setActive(progress, false);
    startSequence(sacekaj());
    PodesiZvezdice();
    send(find(names::CPURiba), msg::PodesiIzaRibeIgrac2);
    // The second side may change only before a duel's first game; a result
    // arriving now hides the chooser again.
    const DuelWins w = readDuelWins(store());
    setActive(izborProtivnika, w.igrac == 0 && w.cpu == 0);
}

Sequence DuelDijalog::sacekajzaBlokadau() {
    co_await Wait{1.0};
    blokada = false;
}

Sequence DuelDijalog::sacekaj() {
    co_await Wait{1.0};
    const DuelWins w = readDuelWins(store());
    if (w.firstPlayerWon() || w.secondSideWon()) {
        nastaviduel = false;
        KrajDuelaUpali();
    }
}

// Zero puts all three out; 1 to 3 lights that many from the front and leaves the others as they
// are, so 2 lights entries 0 and 1 without touching entry 2. Other counts change nothing.
void DuelDijalog::showStars(const std::array<Obj, 3>& stars, int count) {
    if (count == 0)
        for (const Obj& s : stars) setActive(s, false);
    if (count < 1 || count > 3) return;
    for (int i = 0; i < count; ++i) setActive(stars[static_cast<std::size_t>(i)], true);
}

void DuelDijalog::PodesiZvezdice() {
    const DuelWins w = readDuelWins(store());
    showStars(zvezdiceIgrac2, w.cpu);
    showStars(zvezdiceIgrac1, w.igrac);
}

// Anything but "cpu" or "igrac" counts as a draw, such as the "nereseno" KontrolaPobednikaDuela
// sends; a draw adds no win, so the stars are left alone.
void DuelDijalog::PobednikIgreuDuelu(const std::string& pobednik) {
    setActive(izborProtivnika, false);
    const DuelWins w = readDuelWins(store());
    if (pobednik == "cpu") {
        if (w.cpu >= 1) showStars(zvezdiceIgrac2, w.cpu);
    } else if (pobednik == "igrac") {
        if (w.igrac >= 1) showStars(zvezdiceIgrac1, w.igrac);
    } else {
        fish::playSoundIfPresent(engine(), sound::pobednik);
        setActive(draw1, true);
        setActive(draw2, true);
    }
}

// Raising blokada again stops taps and player keys from starting another game, while the end
// buttons still work because the release branch of update doesn't check it.
void DuelDijalog::KrajDuelaUpali() {
    blokada = true;
    flags::PocetniDijalog::duel = false;
    const DuelWins w = readDuelWins(store());
    setActive(igrac1Dugme, false);
    setActive(igrac2Dugme, false);
    setActive(izborProtivnika, false);
    for (const Obj& b : DugmicizaKrajDuela) setActive(b, true);
    const bool thai = store().getText(keys::jezik) == "tajlandski";
    auto showEnd = [&](std::size_t entry) {
        for (const Obj& t : textoviuTokuDuela) setActive(t, false);
        if (thai) {
            setActive(at(textoviKrajDuelaTajlandski, entry), true);
            setActive(at(textoviKrajDuelaTajlandski, 2), false);
            setActive(at(textoviKrajDuelaTajlandski, 3), false);
        } else {
            setActive(at(textoviKrajDuela, entry), true);
        }
    };
    if (w.firstPlayerWon())
        showEnd(0);
    else if (w.secondSideWon())
        showEnd(1);
    fish::playSoundIfPresent(engine(), sound::krajDuela);
}

void DuelDijalog::nextGame() {
    nastaviduel = true;
    loadScene(scene::glavna);
}

void DuelDijalog::update() {
    if (input().backPressed()) {
        // When this yields to a full-screen ad, the back press does not leave the duel.
        if (dialogs::yieldToFullScreenAd(engine())) return;
        nazad();
        return;
    }
    // A player's key is a tap on that player's area.
    if (!blokada && ((input().keyDown(duel::kKeyIgrac1) && igrac1Dugme && igrac1Dugme->activeInHierarchy()) ||
                     (input().keyDown(duel::kKeyIgrac2) && igrac2Dugme && igrac2Dugme->activeInHierarchy() &&
                      igrac2Dugme->name() == kContinue[2]))) {
        nextGame();
        return;
    }
    if (input().pointerDown()) {
        const bool blocked = blokada;
        rez = RaycastFunct(input().pointerPosition());
        pritisakAnimiran = false;
        // While blocked, a press only animates a button. Once unblocked, a press on a continue
        // area starts the game at once, and one on a button gets no animation, though its release
        // still counts.
        if (blocked) {
            if (rez.find(dialogs::kDugme) != std::string::npos) {
                AnimateButton(find(rez), 1);
                pritisakAnimiran = true;
            }
        } else if (dialogs::matchKey(rez, kContinue) >= 0) {
            nextGame();
            return;
        }
    }
    if (input().pointerUp() && rez.find(dialogs::kDugme) != std::string::npos) {
        // The backward animation only after a forward one: a press without
        // its animation would otherwise make the button jump at the release.
        if (pritisakAnimiran) AnimateButton(find(rez), 2);
        pritisakAnimiran = false;
        // Sliding off before letting go cancels the click: press and release must hit the same
        // object.
        if (RaycastFunct(input().pointerPosition()) != rez) return;
        const int k = dialogs::matchKey(rez, kKeys);
        if (k >= 0) klik(std::string(kKeys[static_cast<std::size_t>(k)]));
    }
}

void DuelDijalog::posleCekanja(const std::string& key) {
    if (key == "MenuDugme" || key == "MenuGoreDugme") {
        nastaviduel = false;
        loadScene(scene::glavna);
    } else if (key == "NextDugme" || key == "NextGoreDugme") {
        nastaviduel = true;
        // Both totals return to zero so the loaded scene begins a new duel; the menu branch leaves
        // them stored.
        store().setInt(keys::BrojPobedaIgrac, 0);
        store().setInt(keys::BrojPobedaCPU, 0);
        loadScene(scene::glavna);
    } else if (key == "ProtivnikDugme") {
        // The scene is built with the saved opponent: the duel starts again with the other one.
        duel::saveOpponent(store(), duel::nextOpponent(duel::savedOpponent(store())));
        nextGame();
    }
}

// Clears the duel flag itself, since before three wins KrajDuelaUpali has not done so.
void DuelDijalog::nazad() {
    nastaviduel = false;
    flags::PocetniDijalog::duel = false;
    loadScene(scene::glavna);
}

}  // namespace zorvel
