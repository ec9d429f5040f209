#pragma once
// Button icons, drawn rather than written: each fits a unit box centred on
// the origin (about ±0.5) and is scaled by the button that carries it.
// Drawn in one colour `c` (the button's ink) unless the icon has its own.

#include <vector>

#include "platform/render/shapes.hpp"

namespace scenes::art::icons {

using platform::Color;
using platform::Shape;

std::vector<Shape> play(Color c);         // start: a rounded triangle
std::vector<Shape> duel(Color c);         // two fish nose to nose
std::vector<Shape> leaderboard(Color c);  // a podium of three bars
std::vector<Shape> gear(Color c);         // settings
std::vector<Shape> fish(Color c);         // fish selection
std::vector<Shape> shop(Color c);         // coin shop: a coin stack with a plus
std::vector<Shape> moreGames(Color c);    // four tiles
std::vector<Shape> privacy(Color c);      // a shield with a tick
std::vector<Shape> back(Color c);         // an arrow to the left
std::vector<Shape> restart(Color c);      // a round arrow
std::vector<Shape> share(Color c);        // three linked dots
std::vector<Shape> soundOn(Color c);      // a speaker with waves
std::vector<Shape> soundOff(Color c);     // a speaker crossed out
std::vector<Shape> hand(Color c);         // a tapping finger, for the tutorial

}  // namespace scenes::art::icons
