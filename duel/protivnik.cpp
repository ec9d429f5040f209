#include "duel/protivnik.hpp"

#include "foundation/store_keys.hpp"
#include "platform/store/settings_store.hpp"

namespace zorvel::duel {

Protivnik savedOpponent(const platform::SettingsStore& store) {
    switch (store.getInt(keys::protivnikCPU)) {
        case 1: return Protivnik::Lako;
        case 2: return Protivnik::Normalno;
        case 3: return Protivnik::Tesko;
        default: return Protivnik::DrugiIgrac;
    }
}

void saveOpponent(platform::SettingsStore& store, Protivnik who) {
    store.setInt(keys::protivnikCPU, static_cast<int>(who));
}

Protivnik nextOpponent(Protivnik who) {
    switch (who) {
        case Protivnik::DrugiIgrac: return Protivnik::Lako;
        case Protivnik::Lako: return Protivnik::Normalno;
        case Protivnik::Normalno: return Protivnik::Tesko;
        case Protivnik::Tesko: return Protivnik::DrugiIgrac;
    }
    return Protivnik::DrugiIgrac;
}

PilotPace levelPace(Protivnik who) {
    // reaction s, tap spread s, chance to misread a layout. Normal is a
    // player's pace misreading one layout in twenty; hard sees at once and
    // keeps only a hand's last 10 ms.
    if (who == Protivnik::Normalno) return {0.20f, 0.04f, 0.05f};
    if (who == Protivnik::Tesko) return {0.0f, 0.01f, 0.0f};
    return {};
}

}  // namespace zorvel::duel
