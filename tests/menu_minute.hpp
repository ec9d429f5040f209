#pragma once
// A script of a minute's play as a player meets the binary: the loading
// screen, Start from the menu (the tutorial's panel on a fresh folder), taps,
// a death, Restart on the game-over dialog, Start again and more taps.
// Nothing of it is sent behind the game's back, so the input alone replays it.

#include <string>

namespace testing_game {

inline std::string menuMinuteScript() {
    std::string s = "until NastaviDugme\nclick NastaviDugme\nwait 0.3\nclick StartDugme\nwait 0.5\ntap 270 480\n";
    auto taps = [&](int n) {
        for (int i = 0; i < n; ++i) s += "wait 0.4\ntap 270 480\n";
    };
    taps(30);
    s += "wait 4\ndump\nuntil RestartDugme\nclick RestartDugme\nwait 1\nclick StartDugme\nwait 0.6\ndump\n";
    taps(100);
    return s;
}

}  // namespace testing_game
