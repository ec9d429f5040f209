/*
 * Walks one table of int rules over the settings store and overwrites each entry that has the
 * wrong kind or lies outside its inclusive range.
 */
#include "foundation/stored_value_rules.hpp"

#include <array>
#include <string>

#include "foundation/fish_table.hpp"
#include "foundation/store_keys.hpp"
#include "platform/store/settings_store.hpp"

namespace zorvel {

namespace {

constexpr std::array kRules = {
    StoredIntRule{keys::pomoci, 0, INT_MAX, 0},  // a negative balance reads as none
    StoredIntRule{keys::kojaRibicaIzabrana, 1, fish::kCount, 1},
    StoredIntRule{keys::RibicazaDuel, 0, fish::kCount, 0},
    StoredIntRule{keys::score, 0, INT_MAX, 0},
    StoredIntRule{keys::trenutniSkor, 0, INT_MAX, 0},
    StoredIntRule{keys::sesije, 0, INT_MAX, 0},
    StoredIntRule{keys::tutorijal, 0, INT_MAX, 0},
    StoredIntRule{keys::BrojPobedaIgrac, 0, INT_MAX, 0},
    StoredIntRule{keys::BrojPobedaCPU, 0, INT_MAX, 0},
};

}  // namespace

std::span<const StoredIntRule> storedIntRules() { return kRules; }

int repairStoredValues(platform::SettingsStore& store, const std::function<void(std::string_view)>& log) {
    int repaired = 0;
    for (const auto& rule : kRules) {
        auto it = store.entries().find(rule.key);
        // An absent key stays absent; its fallback is not written.
        if (it == store.entries().end()) continue;
        // get_if gives null when the entry holds something other than an int, so a text fails the
        // next test just as a number out of range does.
        const auto* v = std::get_if<std::int32_t>(&it->second);
        if (v && *v >= rule.min && *v <= rule.max) continue;
        // Copied before setInt, because v points into the entry about to be overwritten. A score
        // of -5 is logged as -5 and becomes 0.
        const std::string was = v ? std::to_string(*v) : "a text";
        store.setInt(rule.key, rule.fallback);
        log("stored \"" + std::string(rule.key) + "\" held " + was + ", which it cannot be; it is " +
            std::to_string(rule.fallback) + " again");
        ++repaired;
    }
    return repaired;
}

}  // namespace zorvel
