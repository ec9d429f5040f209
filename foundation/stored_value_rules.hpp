#pragma once
// What each stored int may hold. Another program (or an old bug) may leave a
// value out of range or of the other kind: at launch each such key goes back
// to its fallback with one log line, and every other key is left untouched.

#include <climits>
#include <functional>
#include <span>
#include <string_view>

namespace platform {
class SettingsStore;
}

namespace zorvel {

struct StoredIntRule {
    std::string_view key;
    int min, max;
    int fallback;
};

std::span<const StoredIntRule> storedIntRules();

// Repairs the keys that break their rule; returns how many it repaired.
int repairStoredValues(platform::SettingsStore& store, const std::function<void(std::string_view)>& log);

}  // namespace zorvel
