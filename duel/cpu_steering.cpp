/*
 * Pure functions that turn a height and a slot table into a steering choice. findLargestGap
 * updates the caller's Gap, bandOf and zoneOf sort a slot and a height into ranges, and decide
 * picks a row from them.
 */
#include "duel/cpu_steering.hpp"

#include <cstdlib>

namespace zorvel::cpu {

Zone zoneOf(float y) {
    if (y > 2.1f && y < 3.8f) return Zone::Upper;
    if (y > -3.0f && y < -1.0f) return Zone::Lower;
    // Heights beyond the outer bounds land here too: 4.5 and -3.5 are both Middle.
    return Zone::Middle;
}

Band bandOf(int firstSlot) {
    if (firstSlot <= 3) return Band::Upper;
    if (firstSlot <= 7) return Band::Middle;
    return Band::Lower;
}

void findLargestGap(std::span<const int> occupancy, Gap& gap) {
    int d = 0, b = 0, last = 0;
    for (int i = 0; i < static_cast<int>(occupancy.size()); ++i) {
        if (occupancy[static_cast<std::size_t>(i)] != 0) {
            d = 0;
            last = i - 1;
            continue;
        }
        if (d == 0) b = i;
        ++d;
        // Strictly longer, so the first of two equal runs is kept.
        if (d > gap.max) {
            gap.prviIndeks_pravi = b;
            gap.max = d;
        }
    }
    // For 1,0,0,0,1 the run starts at 1 and last is 3, so max becomes 2, not the run's length of
    // 3.
    gap.max = std::abs(last - gap.prviIndeks_pravi);
}

Decision decide(Band band, Zone zone, int max, float brzYosa) {
    if (max < 2) return {1.0f, 6, "Isto"};
    switch (band) {
        case Band::Upper:
            if (zone == Zone::Upper) return {1.0f, 3, "Idi gore a vec sam gore"};
            if (zone == Zone::Lower) return {0.8f, 9, "Idi gore a dole sam"};
            return {0.7f, 6, "Idi gore a na sredini sam"};
        case Band::Middle:
            if (zone == Zone::Upper) return {0.9f, 3, "Gore sam ia idem prema sredini"};
            if (zone == Zone::Lower) return {0.7f, 6, "Dole sam a idem prema sredini"};
            return {0.9f, 6, "Na sredini sam i idem prema sredini"};
        case Band::Lower:
            if (zone == Zone::Upper) return {0.9f, brzYosa, "Dole sam a idem gore"};
            if (zone == Zone::Lower) return {0.9f, 2, "Dole sam i idem dole"};
            return {0.9f, 4, "Dole sam i idem prema sredini"};
    }
    return {1.0f, 6, "Isto"};
}

}  // namespace zorvel::cpu
