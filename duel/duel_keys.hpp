#pragma once
// The two players' keys on a shared keyboard, far apart so two pairs of
// hands fit: A for the first player, L for the second. Space stays the
// single player's flap. Each key acts as a tap on its player's touch area.

namespace zorvel::duel {

inline constexpr const char* kKeyIgrac1 = "A";
inline constexpr const char* kKeyIgrac2 = "L";

}  // namespace zorvel::duel
