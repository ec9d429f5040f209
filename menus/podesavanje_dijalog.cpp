/*
 * Switches the sound, the three options and the language, and writes each choice at the click. The
 * dialog has two faces, the card and the options page, and prikaziOpcije swaps them. Option and
 * sound clicks act at once and stay here; the card's back button and a language wait out the
 * button pause first, then go to the main menu. Option clicks go through the configuration, sound
 * and language through the store.
 */
#include "menus/podesavanje_dijalog.hpp"

#include <array>

#include "foundation/accessibility.hpp"
#include "foundation/configuration.hpp"
#include "foundation/names.hpp"
#include "foundation/shared_flags.hpp"
#include "foundation/store_keys.hpp"
#include "menus/jezici.hpp"
#include "dialogs/kontrola_dijaloga.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/app_services.hpp"

namespace zorvel {

using namespace platform;

namespace {

// Each option's button and the setting it turns on and off.
struct Opcija {
    std::string_view dugme;
    const platform::Setting* setting;
};
// The order matters: prikaziKvacice pairs row i with tick i of kvacice, so a new row needs its
// tick at the same place.
constexpr Opcija kOpcije[] = {{"SmanjenoKretanjeDugme", &config::reducedMotion},
                              {"BezbedneBojeDugme", &config::colourSafe},
                              {"VeciTekstDugme", &config::largerText}};
constexpr std::size_t kBrojOpcija = std::size(kOpcije);

// Built from both tables at compile time, so a row added to either becomes a key by itself. The
// four fixed keys come first, the three options take 4 to 6 and the languages start at 7.
constexpr auto kKeys = [] {
    std::array<std::string_view, 4 + kBrojOpcija + menus::kJezici.size()> k{"OpcijeNazadDugme", "BackDugme", "SoundDugme",
                                                                            "OpcijeDugme"};
    for (std::size_t i = 0; i < kBrojOpcija; ++i) k[4 + i] = kOpcije[i].dugme;
    for (std::size_t i = 0; i < menus::kJezici.size(); ++i) k[4 + kBrojOpcija + i] = menus::kJezici[i].dugme;
    return k;
}();

}  // namespace

void PodesavanjeDijalog::reflect(Reflect<PodesavanjeDijalog>& r) {
    protokol(r);
    r.field("xmlparser", &PodesavanjeDijalog::xmlparser)
        .field("igrac", &PodesavanjeDijalog::igrac)
        .field("SoundOnOff", &PodesavanjeDijalog::SoundOnOff)
        .field("karta", &PodesavanjeDijalog::karta)
        .field("opcije", &PodesavanjeDijalog::opcije)
        .field("kvacice", &PodesavanjeDijalog::kvacice)
        .field("sound", &PodesavanjeDijalog::sound);
}

PodesavanjeDijalog::Keys PodesavanjeDijalog::kljucevi() const { return kKeys; }

// Entry 0 is the picture for sound on, entry 1 the one for off. A short list or an unset entry is
// passed over.
void PodesavanjeDijalog::showSound(bool on) {
    if (SoundOnOff.size() > 0 && SoundOnOff[0]) SoundOnOff[0]->setActive(on);
    if (SoundOnOff.size() > 1 && SoundOnOff[1]) SoundOnOff[1]->setActive(!on);
}

void PodesavanjeDijalog::onEnable() {
    for (const Obj& o : igrac)
        if (o) o->setActive(false);
    // Any stored word other than the one for on counts as off.
    sound = store().getText(keys::zvuk) == keys::value::zvukUkljucen;
    showSound(sound);
    // The dialog opens on the card, even if it was last closed on the options page.
    prikaziOpcije(false);
}

// The page and the card take turns, so only the shown one's buttons catch a touch or the focus.
void PodesavanjeDijalog::prikaziOpcije(bool on) {
    if (karta) karta->setActive(!on);
    if (opcije) opcije->setActive(on);
    if (on) prikaziKvacice();
}

void PodesavanjeDijalog::prikaziKvacice() {
    // Ticks are read from the configuration and not kept here, so they show what is in force. The
    // shorter of the two lists ends the loop.
    for (std::size_t i = 0; i < kBrojOpcija && i < kvacice.size(); ++i)
        if (kvacice[i]) kvacice[i]->setActive(engine().app().configuration().isOn(*kOpcije[i].setting));
}

void PodesavanjeDijalog::nazad() {
    // Back goes one step at a time: from the options page to the card, and only from the card to
    // the main menu.
    if (opcije && opcije->activeSelf()) {
        prikaziOpcije(false);
        return;
    }
    send(find(names::Dijalozi), msg::KojiDijalog, KontrolaDijaloga::kGlavniMeni);
}

void PodesavanjeDijalog::klik(const std::string& key) {
    if (key == "OpcijeDugme") {
        prikaziOpcije(true);
        return;
    }
    if (key == "OpcijeNazadDugme") {
        prikaziOpcije(false);
        return;
    }
    for (const Opcija& o : kOpcije)
        if (key == o.dugme) {
            // The new value is the opposite of the one in force, so two clicks lead back to the
            // start.
            const bool on = !engine().app().configuration().isOn(*o.setting);
            engine().app().setOption(*o.setting, on);
            access::applyLargerText(engine());
            log(std::string(o.setting->key) + (on ? " on" : " off"));
            // Drawn after setOption, since the ticks read the setting again.
            prikaziKvacice();
            return;
        }
    if (key == "BackDugme") {
        startSequence(backDugme());
    } else if (key == "SoundDugme") {
        // From the state shown since the dialog opened, not from the store.
        const bool s = !sound;
        showSound(s);
        sound = s;
        store().setText(keys::zvuk, s ? keys::value::zvukUkljucen : keys::value::zvukIskljucen);
        // The running game's flag changes along with the store, so the two agree.
        flags::prvascena::ukljmuz = s;
    } else {
        for (const auto& j : menus::kJezici)
            if (key == j.dugme) {
                // Stored before the pause, so the language marks can follow at once while the
                // dialog is still open.
                store().setText(keys::jezik, j.rec);
                startSequence(lokalizacijaDijalog());
                return;
            }
    }
}

// Ends in nazad, so the button and the back key follow the same path.
Sequence PodesavanjeDijalog::backDugme() {
    co_await Wait{dialogs::kCekanjeDugmeta};
    nazad();
}

Sequence PodesavanjeDijalog::lokalizacijaDijalog() {
    co_await Wait{dialogs::kCekanjeDugmeta};
    send(find(names::Dijalozi), msg::KojiDijalog, KontrolaDijaloga::kGlavniMeni);
    // klik stored the new word before this sequence began, so it is already in the store when this
    // message goes out.
    send(xmlparser, msg::PromeniJezikeSve);
}

}  // namespace zorvel
