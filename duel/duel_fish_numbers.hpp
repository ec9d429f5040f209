#pragma once
// The fish the second player flies: the roster neighbour of the first
// player's, so the two never fly the same fish.

namespace zorvel::duel {

// The one before `chosen` in the roster; fish 1 gives 50 and fish 50 gives 1.
int neighbourFish(int chosen);

}  // namespace zorvel::duel
