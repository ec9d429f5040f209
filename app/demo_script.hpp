#pragma once
// The round that `zorvel --headless` plays when given no script: a start, a
// tap every 0.4 s for 20 s, and a dump every 2 s.

#include <string>

namespace app {

inline std::string demoScript() {
    std::string s = "frames 2\nsend SveRibe PodesiPrviPut\ndump\n";
    for (int tap = 1; tap <= 50; ++tap) {
        s += "wait 0.4\ntap 270 480\n";
        if (tap % 5 == 0) s += "dump\n";
    }
    return s;
}

}  // namespace app
