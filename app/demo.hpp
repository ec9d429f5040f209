#pragma once
// What `zorvel --headless` plays when given no script: the built-in pilot
// goes through the menu as a player taps it (the loading screen's continue,
// Start, and the tutorial's panel when a first launch shows it), then flies
// the round until it ends, and the run says how it went in a few lines.

#include <string>

#include "app/session.hpp"

namespace app {

struct DemoResult {
    bool flew = false;   // the round started and the pilot flew it
    int score = 0;       // as the round shows it
    int best = 0;        // the best score saved, this round's included
    int coins = 0;       // picked up in the round
    int walls = 0;       // wall touches, counted by the turns the fish made
    double seconds = 0;  // game time from the start of the flight to the end
    bool cutOff = false; // still flying when the time ran out
    std::string cause;   // "ceiling", "floor", "obstacle R3", …
    std::string error;   // why the round never started
};

// Plays the demo on a fresh session at `fps` frames a second; the flight
// ends with the round or after `maxSeconds` of game time.
DemoResult playDemo(GameSession& session, int fps, double maxSeconds = 900);

// The few lines the run prints.
std::string describeDemo(const DemoResult& r, std::uint32_t seed);

}  // namespace app
