#pragma once
// Trail bubbles take the colour of the fish that blows them: the player's
// chosen fish (fish 1 when the stored choice is not an owned fish), or the
// duel opponent's, where a number with no colour leaves the template's own.

#include <optional>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"

namespace zorvel {

// The bubble colour of fish `riba` (1 … 50, from the fish table), or none.
std::optional<platform::Color> bojaMehurica(int riba);

// On the player's trail bubbles: colours by the chosen fish.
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
