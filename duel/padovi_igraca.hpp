#pragma once
// The players' pads in play, on "Padovi", kept across loads; it runs before
// the menu focus and every fish. A pad's A flaps: in a single-player round
// as a tap does; in a duel the first pad is the first player's key (A) and
// the second pad the second player's (L), so a duel game's flaps and its
// next-game prompt are each player's own. Those presses are then no menu
// key; only the duel's end screen, which asks the first player, leaves the
// first pad's A to the menu focus.

#include <optional>

#include "platform/core/behaviour.hpp"

namespace zorvel {

class PadoviIgraca : public platform::Script<PadoviIgraca> {
public:
    static constexpr const char* kClass = "PadoviIgraca";
    static constexpr int kExecutionOrder = -2100;

    void awake() override;
    void update() override;

private:
    std::optional<platform::Vec2> pusti_;  // the release of a flap, next frame
};

}  // namespace zorvel
