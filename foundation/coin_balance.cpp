/*
 * Reads and changes the stored coins under one rule from the stored-value table. Earning and
 * spending both start from amount(), so a broken stored value counts as the fallback before any
 * sum is made.
 */
#include "foundation/coin_balance.hpp"

#include <algorithm>
#include <variant>

#include "foundation/store_keys.hpp"
#include "foundation/stored_value_rules.hpp"
#include "platform/store/settings_store.hpp"

namespace zorvel {

namespace {

const StoredIntRule& balanceRule() {
    // The result is used without a check for the end, so the table must keep an entry for this
    // key.
    static const StoredIntRule& rule = *std::find_if(storedIntRules().begin(), storedIntRules().end(),
                                                     [](const StoredIntRule& r) { return r.key == keys::pomoci; });
    return rule;
}

}  // namespace

std::int32_t CoinBalance::amount() const {
    const auto& rule = balanceRule();
    // A value set from outside since launch has not been repaired yet.
    auto it = store_.entries().find(keys::pomoci);
    if (it == store_.entries().end()) return rule.fallback;
    const auto* stored = std::get_if<std::int32_t>(&it->second);
    return !stored || *stored < rule.min || *stored > rule.max ? rule.fallback : *stored;
}

std::int32_t CoinBalance::shown() const { return store_.getInt(keys::pomoci); }

void CoinBalance::earn(std::int64_t coins) {
    const std::int32_t have = amount();
    // With 47 coins of room, earning 100 adds 47; a negative amount adds nothing.
    const std::int64_t room = static_cast<std::int64_t>(balanceRule().max) - have;
    store_.setInt(keys::pomoci, static_cast<std::int32_t>(have + std::clamp<std::int64_t>(coins, 0, room)));
}

bool CoinBalance::spend(std::int32_t price) {
    const std::int32_t have = amount();
    // A negative price would otherwise add coins, and one above the balance would leave it below
    // zero.
    if (price <= 0 || price > have) return false;
    store_.setInt(keys::pomoci, have - price);
    return true;
}

}  // namespace zorvel
