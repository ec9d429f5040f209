/*
 * Steps one fish back: 7 gives 6, while 1 and 50 swap.
 */
#include "duel/duel_fish_numbers.hpp"

namespace zorvel::duel {

int neighbourFish(int chosen) {
    if (chosen == 50) return 1;
    if (chosen == 1) return 50;
    return chosen - 1;
}

}  // namespace zorvel::duel
