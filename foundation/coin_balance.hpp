#pragma once
// The coin balance ("pomoci"): every read and change of it goes through here,
// so the rules hold in one place. The balance is read as its stored-value rule
// says (below none, or not a number, is none); earnings saturate at the
// largest int instead of wrapping; a price above the balance is refused.

#include <cstdint>

namespace platform {
class SettingsStore;
}

namespace zorvel {

class CoinBalance {
public:
    explicit CoinBalance(platform::SettingsStore& store) : store_(store) {}

    std::int32_t amount() const;
    // The counters show the number as stored: one set from outside since
    // launch shows as it is until the next launch repairs it.
    std::int32_t shown() const;
    void earn(std::int64_t coins);
    // Takes a positive price when the balance covers it; false leaves it as it was.
    bool spend(std::int32_t price);

private:
    platform::SettingsStore& store_;
};

}  // namespace zorvel
