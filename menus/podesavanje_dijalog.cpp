/*
 * Turns presses on the settings screen into stored values and messages. klik sorts the keys: the
 * sound key acts in place, while the back and language keys start a sequence that waits
 * menus::kCekanjeDugmeta before it sends anything. onEnable reads sound from the store, and later
 * presses flip that copy and write it back.
 */
#include "menus/podesavanje_dijalog.hpp"

#include <array>

#include "foundation/names.hpp"
#include "foundation/shared_flags.hpp"
#include "foundation/store_keys.hpp"
#include "menus/jezici.hpp"
#include "menus/kontrola_dijaloga.hpp"
#include "platform/core/engine.hpp"

namespace zorvel {

using namespace platform;

namespace {

constexpr auto kKeys = [] {
    std::array<std::string_view, 2 + menus::kJezici.size()> k{"BackDugme", "SoundDugme"};
    // The language keys follow the two fixed ones, so kJezici[0].dugme lands at index 2.
    for (std::size_t i = 0; i < menus::kJezici.size(); ++i) k[2 + i] = menus::kJezici[i].dugme;
    return k;
}();

}  // namespace

void PodesavanjeDijalog::reflect(Reflect<PodesavanjeDijalog>& r) {
    protokol(r);
    r.field("xmlparser", &PodesavanjeDijalog::xmlparser)
        .field("igrac", &PodesavanjeDijalog::igrac)
        .field("SoundOnOff", &PodesavanjeDijalog::SoundOnOff)
        .field("sound", &PodesavanjeDijalog::sound);
}

PodesavanjeDijalog::Keys PodesavanjeDijalog::kljucevi() const { return kKeys; }

void PodesavanjeDijalog::showSound(bool on) {
    // Size and null are tested for each picture, so a scene that sets one or neither still works.
    if (SoundOnOff.size() > 0 && SoundOnOff[0]) SoundOnOff[0]->setActive(on);
    if (SoundOnOff.size() > 1 && SoundOnOff[1]) SoundOnOff[1]->setActive(!on);
}

void PodesavanjeDijalog::onEnable() {
    for (const Obj& o : igrac)
        if (o) o->setActive(false);
    // Any stored text other than zvukUkljucen counts as off.
    sound = store().getText(keys::zvuk) == keys::value::zvukUkljucen;
    showSound(sound);
}

void PodesavanjeDijalog::nazad() { send(find(names::Dijalozi), msg::KojiDijalog, KontrolaDijaloga::kGlavniMeni); }

void PodesavanjeDijalog::klik(const std::string& key) {
    if (key == "BackDugme") {
        startSequence(backDugme());
    } else if (key == "SoundDugme") {
        // From the state shown since the dialog opened, not from the store.
        const bool s = !sound;
        showSound(s);
        sound = s;
        store().setText(keys::zvuk, s ? keys::value::zvukUkljucen : keys::value::zvukIskljucen);
        flags::prvascena::ukljmuz = s;
    } else {
        for (const auto& j : menus::kJezici)
            if (key == j.dugme) {
                // Stored before the wait, so the new language is already in place when
                // lokalizacijaDijalog sends PromeniJezikeSve.
                store().setText(keys::jezik, j.rec);
                startSequence(lokalizacijaDijalog());
                return;
            }
    }
}

Sequence PodesavanjeDijalog::backDugme() {
    co_await Wait{menus::kCekanjeDugmeta};
    nazad();
}

Sequence PodesavanjeDijalog::lokalizacijaDijalog() {
    co_await Wait{menus::kCekanjeDugmeta};
    send(find(names::Dijalozi), msg::KojiDijalog, KontrolaDijaloga::kGlavniMeni);
    send(xmlparser, msg::PromeniJezikeSve);
}

}  // namespace zorvel
