#pragma once
// The round that `zorvel --headless` plays when given no script: past the
// loading screen's continue, Start on the main menu as a player taps it (then
// the tutorial's panel, which a first launch shows), a tap every 0.4 s for
// 20 s, and a dump every 2 s.

#include <algorithm>
#include <cmath>
#include <string>

namespace app {

// The menu's Start button on a `width` × `height` screen: half a camera's
// height (5.6 units) is the 9:16 picture's, which tall screens letterbox.
inline std::string startButtonPoint(int width, int height) {
    const double picture = std::min(static_cast<double>(height), width * 16.0 / 9.0);
    const long x = std::lround(width / 2.0), y = std::lround(height / 2.0 + 1.25 / 11.2 * picture);
    return std::to_string(x) + " " + std::to_string(y);
}

inline std::string demoScript(int width = 540, int height = 960) {
    const std::string middle = std::to_string(width / 2) + " " + std::to_string(height / 2);
    std::string s = "until NastaviDugme\nclick NastaviDugme\nwait 0.3\ntap " + startButtonPoint(width, height) + "\nwait 0.5\ntap " + middle + "\ndump\n";
    for (int tap = 1; tap <= 50; ++tap) {
        s += "wait 0.4\ntap " + middle + "\n";
        if (tap % 5 == 0) s += "dump\n";
    }
    return s;
}

}  // namespace app
