/*
 * Keeps the choice as one stored number, 1 for the computer fish and 0 for a second player, so
 * both functions must agree on it.
 */
#include "duel/protivnik.hpp"

#include "foundation/store_keys.hpp"
#include "platform/store/settings_store.hpp"

namespace zorvel::duel {

Protivnik savedOpponent(const platform::SettingsStore& store) {
    return store.getInt(keys::protivnikCPU) == 1 ? Protivnik::CPU : Protivnik::DrugiIgrac;
}

void saveOpponent(platform::SettingsStore& store, Protivnik who) {
    store.setInt(keys::protivnikCPU, who == Protivnik::CPU ? 1 : 0);
}

}  // namespace zorvel::duel
