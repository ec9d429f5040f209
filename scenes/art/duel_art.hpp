#pragma once
// The duel's pictures: win stars, the trophy on the winner's side, and the
// two faces of the opponent chooser (a second player, the computer fish).

#include <vector>

#include "scenes/art/art.hpp"

namespace scenes::art::duel {

// A five-pointed star of outer radius `r` about the origin.
std::vector<Shape> star(float r, Color fill, Color rim);
// A star's empty place: a faint outline in `ink`.
std::vector<Shape> starSlot(float r, Color ink);
// A gold cup about 1.2 tall, for the winner of the duel.
std::vector<Shape> trophy();
// Icons in a unit box: two players, and the computer fish (a fish with a chip).
std::vector<Shape> twoPlayers(Color c);
std::vector<Shape> computer(Color c);
// The computer's level, 1 to 3, as a row of three dots about the origin: as
// many filled as the level, the rest hollow.
std::vector<Shape> levelDots(int level, Color c);

}  // namespace scenes::art::duel
