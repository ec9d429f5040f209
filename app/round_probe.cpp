/*
 * Sorts the tags that end a round from the rest and puts the stored first touch into words;
 * cause() reads what onCollisionEnter kept after deadly() let it through.
 */
#include "app/round_probe.hpp"

#include "foundation/names.hpp"

namespace app {

bool RoundProbe::deadly(const std::string& tag) {
    return tag == zorvel::tags::gore || tag == zorvel::tags::dole || tag == zorvel::tags::prepreka;
}

std::string RoundProbe::cause() const {
    if (firstTag == zorvel::tags::gore) return "ceiling";
    if (firstTag == zorvel::tags::dole) return "floor";
    if (firstTag == zorvel::tags::prepreka) {
        // Obstacles are named "preprekaL<slot>" (left wall) and "preprekaD<slot>" (right wall).
        const std::string prefix = "prepreka";
        // At least one character must follow the wall letter: "preprekaD7" gives "obstacle R7",
        // while "preprekaL" falls through to plain "obstacle".
        if (firstName.size() > prefix.size() + 1 && firstName.compare(0, prefix.size(), prefix) == 0) {
            const char wall = firstName[prefix.size()];
            return std::string("obstacle ") + (wall == 'L' ? "L" : "R") + firstName.substr(prefix.size() + 1);
        }
        return "obstacle";
    }
    return "";
}

}  // namespace app
