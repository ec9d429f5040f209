/*
 * Runs the fish roster: update() turns the back key, the wheel and the pointer into scrolling,
 * choosing, buying and leaving. press() casts the pointer through both cameras and keeps the two
 * names it hit; release() casts again, and a match starts a short wait that ends in kupi() or in
 * the main menu. NasaKamera is moved by drag() while PoceoScroll is set, and glides to the stop
 * PodesiGde while podesikameru is set. The chosen and owned fish are kept in the store, which
 * kupi() writes before it tells the other objects.
 */
#include "menus/izbor_ribica_kontrola.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/accessibility.hpp"
#include "foundation/coin_balance.hpp"
#include "foundation/names.hpp"
#include "foundation/store_keys.hpp"
#include "dialogs/dijalog.hpp"
#include "dialogs/kontrola_dijaloga.hpp"
#include "platform/anim/animation.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/store/settings_store.hpp"

namespace zorvel {

using namespace platform;

namespace {
constexpr std::string_view kBackDugme = "BackDugme";
constexpr std::string_view kBlokada = "blokadazaBack";
constexpr std::string_view kPozadina = "Dijalog";
constexpr std::size_t kPrefiks = 9;  // a fish button's name: nine characters, then its number

bool has(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }
}  // namespace

void IzborRibicaKontrola::reflect(Reflect<IzborRibicaKontrola>& r) {
    r.field("ukupnoNovcica", &IzborRibicaKontrola::ukupnoNovcica)
        .field("igrac", &IzborRibicaKontrola::igrac)
        .field("kameraZaFishShop", &IzborRibicaKontrola::kameraZaFishShop)
        .field("kameraFiksna", &IzborRibicaKontrola::kameraFiksna)
        .field("rez", &IzborRibicaKontrola::rez)
        .field("rezFiksnaKamera", &IzborRibicaKontrola::rezFiksnaKamera)
        .field("NasaKamera", &IzborRibicaKontrola::NasaKamera)
        .field("PozicijeKamere", &IzborRibicaKontrola::PozicijeKamere)
        .field("PodesiGde", &IzborRibicaKontrola::PodesiGde)
        .field("podesikameru", &IzborRibicaKontrola::podesikameru)
        .field("PoceoScroll", &IzborRibicaKontrola::PoceoScroll)
        .field("MisDole", &IzborRibicaKontrola::MisDole)
        .field("PocetnaKamera", &IzborRibicaKontrola::PocetnaKamera)
        .field("KameraKa", &IzborRibicaKontrola::KameraKa)
        .field("preciznost", &IzborRibicaKontrola::preciznost)
        .field("lerpPreciznost", &IzborRibicaKontrola::lerpPreciznost)
        .field("granicaDole", &IzborRibicaKontrola::granicaDole)
        .field("granicaGore", &IzborRibicaKontrola::granicaGore)
        .field("vremeKlika", &IzborRibicaKontrola::vremeKlika)
        .field("zadnjaKupljena1", &IzborRibicaKontrola::zadnjaKupljena1)
        .field("ceneRiba", &IzborRibicaKontrola::ceneRiba);
}

IzborRibicaKontrola::IzborRibicaKontrola() {
    // Fish are numbered from 1, so the price of fish n sits at n - 1.
    for (int n = 1; n <= fish::kCount; ++n) ceneRiba[static_cast<std::size_t>(n - 1)] = fish::entry(n).price;
}

int IzborRibicaKontrola::brojRibe(const std::string& name) {
    // One or two digits must follow the prefix, whose own characters are not compared. "BackDugme"
    // is exactly nine long, so it gives 0; a tail of "12" builds 1, then 12.
    if (name.size() <= kPrefiks || name.size() > kPrefiks + 2) return 0;
    int n = 0;
    for (std::size_t i = kPrefiks; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        n = n * 10 + (name[i] - '0');
    }
    return fish::valid(n) ? n : 0;
}

void IzborRibicaKontrola::playSound(int number) {
    if (Obj zvuci = find(names::Zvuci)) send(zvuci, msg::PustiZvuk, number);
}

void IzborRibicaKontrola::PodesiNovcice() { ukupnoNovcica->setText(std::to_string(CoinBalance(store()).shown())); }

void IzborRibicaKontrola::PodesiKameru() {
    const int k = fish::chosen(store());
    // Six fish to a stop: fish 1 to 6 give stop 0, fish 7 gives stop 1, and fish 50 gives 49 / 6 =
    // 8, the last.
    const int s = std::clamp((k - 1) / 6, 0, kBrojStanica - 1);
    if (static_cast<std::size_t>(s) >= PozicijeKamere.size()) return;
    NasaKamera->transform().setPosition(PozicijeKamere[static_cast<std::size_t>(s)]);
    PodesiGde = s;
}

std::string IzborRibicaKontrola::RaycastFunct(Vec2 tach) const { return dialogs::touchRay(*kameraZaFishShop, tach); }
std::string IzborRibicaKontrola::RaycastFunct1(Vec2 tach) const { return dialogs::touchRay(*kameraFiksna, tach); }

void IzborRibicaKontrola::onEnable() {
    // The fixed camera covers the whole screen: the playfield under it need not be drawn.
    if (glavnaKamera) glavnaKamera->setEnabled(false);
    // onDisable() brings back the camera but not these objects.
    for (const Obj& o : igrac)
        if (o) o->setActive(false);
    PodesiNovcice();
    PodesiKameru();
}

void IzborRibicaKontrola::onDisable() {
    if (glavnaKamera) glavnaKamera->setEnabled(true);
}

void IzborRibicaKontrola::start() {
    // Overrides whatever the scene set, since reflect() exposes these fields. The two limits bound
    // the camera's height in drag() and in pokaziRibu().
    PodesiGde = 0;
    granicaDole = -45;
    granicaGore = 0.5f;
}

void IzborRibicaKontrola::update() {
    if (input().backPressed()) {
        if (!dialogs::yieldToFullScreenAd(engine())) {
            send(find(names::Dijalozi), msg::KojiDijalog, KontrolaDijaloga::kGlavniMeni);
            log("Vracam se u prvi ekran");
            // Nothing else is handled once the menu is asked for, so the same frame cannot also
            // start a purchase.
            return;
        }
    }
    if (podesikameru && static_cast<std::size_t>(PodesiGde) < PozicijeKamere.size()) {
        Transform& t = NasaKamera->transform();
        const Vec3 stop = PozicijeKamere[static_cast<std::size_t>(PodesiGde)];
        // Halves the distance each frame: from 5 units away it falls below 0.05 on the seventh.
        // With reduced motion the camera jumps and the glide ends at once.
        t.setPosition(access::reducedMotion(engine()) ? stop : lerp(t.position(), stop, 0.5f));
        if (std::fabs(t.position().y - stop.y) < 0.05f) podesikameru = false;
    }
    if (input().wheel() != 0 && !PoceoScroll) scrollByWheel(input().wheel());
    // Press is handled before release, so a click that begins and ends within one frame still
    // works.
    if (input().pointerDown()) press();
    if (input().pointerUp())
        release();
    else if (PoceoScroll)
        drag();
}

void IzborRibicaKontrola::startDrag() {
    // drag() measures from these starting points, not from the previous frame, so rounding does
    // not build up.
    PoceoScroll = true;
    MisDole = glavnaKamera->screenToWorldPoint({input().pointerPosition().x, input().pointerPosition().y, 10});
    PocetnaKamera = NasaKamera->transform().position();
    vremeKlika = static_cast<float>(time().realtimeSinceStartup());
}

void IzborRibicaKontrola::press() {
    const Vec2 at = input().pointerPosition();
    rez = RaycastFunct(at);
    rezFiksnaKamera = RaycastFunct1(at);
    // Decided once here and kept until the next press, so release() follows the camera that took
    // the press.
    pritisakFiksna = has(rezFiksnaKamera, dialogs::kDugme);
    if (pritisakFiksna) {
        dialogs::animateButton(engine(), find(rezFiksnaKamera), 1, dialogs::ClickSound::None);
    } else if (has(rez, dialogs::kDugme) && !has(rez, kBlokada)) {
        dialogs::animateButton(engine(), find(rez), 1, dialogs::ClickSound::None);
        // A press on a fish begins a drag too; whether it was a tap is known at release.
        startDrag();
    } else if (has(rez, kPozadina) || has(rez, dialogs::kDugme)) {
        log("POmeraj Shop " + std::to_string(kameraZaFishShop->transform().position().y));
        startDrag();
    }
}

void IzborRibicaKontrola::release() {
    const Vec2 at = input().pointerPosition();
    if (pritisakFiksna) {
        dialogs::animateButton(engine(), find(rezFiksnaKamera), 2, dialogs::ClickSound::None);
        // Sliding off Back before letting go cancels it.
        if (RaycastFunct1(at) == rezFiksnaKamera && has(rezFiksnaKamera, kBackDugme)) {
            playSound(sound::dugme);
            startSequence(backDugme());
        }
    } else if (has(rez, dialogs::kDugme)) {
        dialogs::animateButton(engine(), find(rez), 2, dialogs::ClickSound::None);
        // Pressed at 10.0 and released at 10.2 is a tap; released at 10.4 it was a scroll and buys
        // nothing.
        const bool quick = time().realtimeSinceStartup() - static_cast<double>(vremeKlika) < kDuzinaTapa;
        if (RaycastFunct(at) == rez && quick)
            if (const int n = brojRibe(rez)) startSequence(pokreniSapauzom(n));
    }
    if (PoceoScroll) {
        // Let go near either end, the roster settles on that end's stop: y = -1 goes to the first,
        // y = -44 to the last. At -20 it stays where it was dropped.
        const float y = NasaKamera->transform().position().y;
        if (y >= -1.5f && y < 1.0f) {
            PodesiGde = 0;
            podesikameru = true;
        } else if (y >= -50.0f && y < -42.0f) {
            PodesiGde = kBrojStanica - 1;
            podesikameru = true;
        }
    }
    PoceoScroll = false;
}

void IzborRibicaKontrola::drag() {
    const Vec2 at = input().pointerPosition();
    const float y = glavnaKamera->screenToWorldPoint({at.x, at.y, 10}).y;
    const float divisor = preciznost != 0 ? preciznost : 1;
    // The camera moves against the pointer, so the roster follows the finger: starting at -10 with
    // divisor 1, a pointer 2 units higher gives -12.
    const float target = std::clamp(PocetnaKamera.y - (y - MisDole.y) / divisor, granicaDole, granicaGore);
    Transform& t = NasaKamera->transform();
    KameraKa = {t.position().x, target, t.position().z};
    t.setPosition(access::reducedMotion(engine()) ? KameraKa : lerp(t.position(), KameraKa, lerpPreciznost));
}

// Each notch moves one stop from the one nearest the camera; turned away from
// the user, up the roster. The camera glides there as after a drag.
void IzborRibicaKontrola::scrollByWheel(int notches) {
    // Without stops the upper bound below would be -1, which std::clamp does not allow with a
    // lower bound of 0.
    if (PozicijeKamere.empty()) return;
    const float y = NasaKamera->transform().position().y;
    std::size_t nearest = 0;
    // Measured from where the camera really is, because a drag can leave it between stops while
    // PodesiGde keeps an older one.
    for (std::size_t i = 1; i < PozicijeKamere.size(); ++i)
        if (std::fabs(PozicijeKamere[i].y - y) < std::fabs(PozicijeKamere[nearest].y - y)) nearest = i;
    const int last = static_cast<int>(PozicijeKamere.size()) - 1;
    // From stop 3, one notch gives 2 and minus two notches give 5.
    PodesiGde = std::clamp(static_cast<int>(nearest) - notches, 0, last);
    podesikameru = true;
}

// The number is fixed at the tap, so scrolling during the wait does not change which fish is
// meant.
Sequence IzborRibicaKontrola::pokreniSapauzom(int nesto) {
    co_await Wait{dialogs::kCekanjeDugmeta};
    kupi(nesto);
}

void IzborRibicaKontrola::kupi(int n) {
    if (!fish::valid(n)) return;
    // Fish n is owned when its own key holds n (fish 1 always), as the roster shows it.
    if (fish::owned(store(), n)) {
        log("Vec Kupljena " + std::to_string(n));
        // This sends an owned fish into the choosing branch below, which costs no coins.
        zadnjaKupljena1 = n;
    }

    if (n == zadnjaKupljena1) {
        store().setInt(keys::kojaRibicaIzabrana, n);
        send(find(names::SveRibice), msg::PodesiRibice, n);
        playSound(sound::izbor);
        return;
    }
    const int p = ceneRiba[static_cast<std::size_t>(n - 1)];
    // Ownership and choice are written only if the coins were spent, and before the message, so a
    // receiver that reads the store finds the new choice.
    if (CoinBalance(store()).spend(p)) {
        store().setInt(keys::zadnjaKupljenaRibaR(n), n);
        store().setInt(keys::kojaRibicaIzabrana, n);
        send(find(names::SveRibice), msg::PodesiRibice, n);
        playSound(sound::izbor);
        PodesiNovcice();
    } else {
        log("Nemas pare");
        playSound(sound::nemaPara);
        pokaziDaNemaPara();
    }
}

// The balance shakes and flushes red: plainly not a purchase.
void IzborRibicaKontrola::pokaziDaNemaPara() {
    GameObject* badge = ukupnoNovcica ? ukupnoNovcica->gameObject().parent() : nullptr;
    auto* anim = badge ? badge->get<Animation>() : nullptr;
    if (!anim) return;
    // Rewinds the clip so that a second refusal during the shake starts it afresh.
    if (auto* st = anim->state(kKlipNemaPara)) st->time = 0;
    anim->play(kKlipNemaPara);
}

// Leaves by the same message as the back key in update(), but after the button's wait.
Sequence IzborRibicaKontrola::backDugme() {
    co_await Wait{dialogs::kCekanjeDugmeta};
    send(find(names::Dijalozi), msg::KojiDijalog, KontrolaDijaloga::kGlavniMeni);
}

}  // namespace zorvel
