/*
 * Tells a first launch from a later one by whether one key exists, then in both cases repairs the
 * stored ints and loads the sound flag.
 */
#include "foundation/prvascena.hpp"

#include "foundation/store_keys.hpp"
#include "foundation/stored_value_rules.hpp"
#include "platform/store/settings_store.hpp"

namespace zorvel {

void prvascena::awake() {
    auto& s = store();
    // Only the key's presence counts, not its text. This branch leaves the balance, language and
    // chosen fish as they were stored.
    if (s.has(keys::prviput)) {
        s.setInt(keys::prviputreklmae, 1);
    } else {
        s.setInt(keys::pomoci, 100);
        s.setText(keys::zvuk, keys::value::zvukUkljucen);
        s.setText(keys::prviput, keys::value::prviputMark);
        s.setInt(keys::kojaRibicaIzabrana, 1);
        s.setText(keys::jezik, keys::value::jezikEngleski);
        s.setInt(keys::zadnjaKupljenaRibaR(1), 1);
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
