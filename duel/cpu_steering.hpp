#pragma once
// The computer fish's judgement as plain tables: its height zones, the gap
// search over the duel slots and the decision rows.

#include <span>
#include <string_view>

namespace zorvel::cpu {

enum class Zone { Upper, Lower, Middle };
enum class Band { Upper, Middle, Lower };

// Strict bounds: heights exactly on 2.1, 3.8, -3 or -1 are in the middle.
Zone zoneOf(float y);
// Upper slots 0–3, middle 4–7, lower 8 and on.
Band bandOf(int firstSlot);

// The gap search over the occupancy table. Moves the target only to a free
// run longer than `max` already holds; afterwards `max` is the distance from
// the chosen run's first slot to the slot above the last obstacle.
struct Gap {
    int prviIndeks_pravi = 0;
    int max = 0;
};
void findLargestGap(std::span<const int> occupancy, Gap& gap);

struct Decision {
    float korak;  // the pause the next decision adds
    float flapY;
    std::string_view line;
};
// The row for a target band and a zone; with `max` < 2 the "Isto" row.
// `brzYosa` is the fish's default flap.
Decision decide(Band band, Zone zone, int max, float brzYosa);

}  // namespace zorvel::cpu
