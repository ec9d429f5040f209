#pragma once
// Trail bubbles take the colour of the fish that blows them: the player's
// chosen fish, or the duel opponent's. A number with no colour leaves the
// bubble as its template made it.

#include <optional>
#include <span>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"

namespace zorvel {

// One colour and the fish numbers that blow it.
struct BojaMehurica {
    platform::Color boja;
    std::vector<int> ribe;
};

// The whole table, one row per colour.
std::span<const BojaMehurica> bojeMehurica();
// The bubble colour of fish `riba` (1 … 50), or none.
std::optional<platform::Color> bojaMehurica(int riba);

// On the player's trail bubbles: colours by "kojaRibicaIzabrana".
class menjanjeBojeMehurica : public platform::Script<menjanjeBojeMehurica> {
public:
    static constexpr const char* kClass = "menjanjeBojeMehurica";
    void awake() override;
};

// On the duel opponent's trail bubbles: colours by "RibicazaDuel".
class menjanjeBojeMehurica1 : public platform::Script<menjanjeBojeMehurica1> {
public:
    static constexpr const char* kClass = "menjanjeBojeMehurica1";
    void awake() override;
};

}  // namespace zorvel
