/*
 * Decides which collision tags end a round and turns the last such contact, kept in lastName and
 * lastTag, into a short cause text.
 */
#include "app/round_probe.hpp"

#include "foundation/names.hpp"

namespace app {

bool RoundProbe::deadly(const std::string& tag) {
    return tag == zorvel::tags::gore || tag == zorvel::tags::dole || tag == zorvel::tags::prepreka;
}

std::string RoundProbe::cause() const {
    if (lastTag == zorvel::tags::gore) return "ceiling";
    if (lastTag == zorvel::tags::dole) return "floor";
    if (lastTag == zorvel::tags::prepreka) {
        // Obstacles are named "preprekaL<slot>" (left wall) and "preprekaD<slot>" (right wall).
        const std::string prefix = "prepreka";
        // "preprekaL3" has 10 characters against the prefix's 8 and gives "obstacle L3";
        // "preprekaL" has no slot and falls through to "obstacle".
        if (lastName.size() > prefix.size() + 1 && lastName.compare(0, prefix.size(), prefix) == 0) {
            const char wall = lastName[prefix.size()];
            return std::string("obstacle ") + (wall == 'L' ? "L" : "R") + lastName.substr(prefix.size() + 1);
        }
        return "obstacle";
    }
    return "";
}

}  // namespace app
