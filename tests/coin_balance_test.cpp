// The coin balance's rules: how a stored value reads, earning, spending.

#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/coin_balance.hpp"
#include "foundation/store_keys.hpp"
#include "platform/store/settings_store.hpp"

namespace {

using zorvel::CoinBalance;
namespace keys = zorvel::keys;
// Runs tables of cases against CoinBalance, each on a fresh MemoryStore prepared by Stored, so no
// case sees another's coins. Reading treats a missing value, a text or a negative number as 0.
// Earning starts from that same reading and stops at the largest 32-bit value, while a refused
// purchase leaves the stored number as it was.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// What the store holds before: a number, a text, or nothing at all.
struct Stored {
    std::optional<std::int32_t> number;
    bool text = false;
    // With neither member set nothing is written, so the key stays absent, which is a different
    // case from a stored 0.
    void into(platform::SettingsStore& s) const {
        if (number) s.setInt(keys::pomoci, *number);
        if (text) s.setText(keys::pomoci, "100");
    }
};

TEST(CoinBalanceTest, ReadsDamagedValuesAsNone) {
    struct Case {
        const char* what;
        Stored stored;
        std::int32_t reads;
    } cases[] = {
        {"nothing stored", {}, 0},          {"a balance", {250}, 250},     {"none", {0}, 0},
        {"the largest", {kMax}, kMax},      {"below none", {-40}, 0},      {"the smallest int", {std::numeric_limits<std::int32_t>::min()}, 0},
        {"a text", {std::nullopt, true}, 0},
    };
    for (const auto& c : cases) {
        platform::MemoryStore s;
        c.stored.into(s);
        EXPECT_EQ(CoinBalance(s).amount(), c.reads) << c.what;
    }
}

TEST(CoinBalanceTest, EarningAddsFromTheRuledBalanceAndSaturates) {
    struct Case {
        const char* what;
        Stored stored;
        // Wider than the balance, so a case can earn more than it holds. Adding the 64-bit maximum
        // to kMax - 50 would overflow even 64 bits, so adding first and clamping afterwards is not
        // enough.
        std::int64_t earned;
        std::int32_t after;
    } cases[] = {
        {"a round's coins", {250}, 3, 253},
        {"onto nothing stored", {}, 50, 50},
        {"one short of the largest", {kMax - 1}, 3, kMax},
        {"far past the largest", {kMax - 50}, std::numeric_limits<std::int64_t>::max(), kMax},
        {"onto a balance below none", {-40}, 50, 50},
        {"onto a text", {std::nullopt, true}, 7, 7},
        {"nothing", {12}, 0, 12},
        {"a negative amount takes nothing", {12}, -5, 12},
    };
    for (const auto& c : cases) {
        platform::MemoryStore s;
        c.stored.into(s);
        CoinBalance(s).earn(c.earned);
        // Reads the store itself, not amount(), to see what was written. From -40, earning 50 must
        // leave 50 and not 10, because the negative balance counts as 0 before the addition.
        EXPECT_EQ(s.getInt(keys::pomoci), c.after) << c.what;
    }
}

TEST(CoinBalanceTest, SpendingTakesOnlyWhatTheBalanceCovers) {
    struct Case {
        const char* what;
        Stored stored;
        std::int32_t price;
        bool paid;
        std::int32_t after;
    } cases[] = {
        {"exactly the balance", {100}, 100, true, 0},
        {"less than the balance", {101}, 100, true, 1},
        {"one more than the balance", {99}, 100, false, 99},
        {"nothing to spend", {0}, 10, false, 0},
        {"a balance below none", {-50}, 10, false, -50},
        {"a text", {std::nullopt, true}, 10, false, 0},
        {"a free price is no purchase", {100}, 0, false, 100},
        {"a negative price is no purchase", {100}, -10, false, 100},
        {"the largest balance", {kMax}, kMax, true, 0},
    };
    for (const auto& c : cases) {
        platform::MemoryStore s;
        c.stored.into(s);
        EXPECT_EQ(CoinBalance(s).spend(c.price), c.paid) << c.what;
        // Checked after refusals too: a balance of -50 must still be -50, so a failed purchase
        // does not rewrite it as 0.
        EXPECT_EQ(s.getInt(keys::pomoci), c.after) << c.what;
    }
}

}  // namespace
