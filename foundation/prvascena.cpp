/*
 * On each launch this prepares the settings store for the rest of the game. A first launch fills
 * in missing defaults, a later one only records that it is not the first; both then repair
 * out-of-rule ints and copy the stored sound text into the shared flag.
 */
#include "foundation/prvascena.hpp"

#include "foundation/store_keys.hpp"
#include "foundation/stored_value_rules.hpp"
#include "platform/store/settings_store.hpp"

namespace zorvel {

void prvascena::awake() {
    auto& s = store();
    if (s.has(keys::prviput)) {
        // Reached only when an earlier launch left the marker, so this key is not written on a
        // first run.
        s.setInt(keys::prviputreklmae, 1);
    } else {
        // A lost marker alone must not reset a player's coins, fish or
        // language: the defaults fill only keys that are absent.
        auto setInt = [&](std::string_view key, std::int32_t v) {
            if (!s.has(key)) s.setInt(key, v);
        };
        auto setText = [&](std::string_view key, std::string_view v) {
            if (!s.has(key)) s.setText(key, v);
        };
        setInt(keys::pomoci, 100);
        setText(keys::zvuk, keys::value::zvukUkljucen);
        // The branch already found this key absent, so the marker is always written here and the
        // next launch takes the other path.
        setText(keys::prviput, keys::value::prviputMark);
        setInt(keys::kojaRibicaIzabrana, 1);
        setText(keys::jezik, keys::value::jezikEngleski);
        setInt(keys::zadnjaKupljenaRibaR(1), 1);
    }
    repairStoredValues(s, [this](std::string_view line) { log(line); });
    readSoundSwitch(s);
}

void prvascena::readSoundSwitch(const platform::SettingsStore& store) {
    const std::string zvuk = store.getText(keys::zvuk);
    if (zvuk == keys::value::zvukUkljucen)
        ukljmuz = true;
    else if (zvuk == keys::value::zvukIskljucen)
        ukljmuz = false;
}

}  // namespace zorvel
