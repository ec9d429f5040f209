/*
 * Gives the English wording for each notice and label on the host's screens, as one switch from
 * HostText to a string literal. The literals live as long as the program, so a caller may keep the
 * pointer and must not free it.
 */
#include "platform/services/host_texts.hpp"

namespace platform {

const char* englishHostText(HostText t) {
    switch (t) {
        case HostText::AdHeading: return "Advertisement";
        case HostText::AdLine: return "A full-screen ad from the host";
        case HostText::AdClose: return "Close it with × or the back key";
        case HostText::VideoHeading: return "Rewarded video";
        case HostText::VideoReward: return "+100 coins";
        case HostText::VideoLine: return "Watch to the end to earn them";
        case HostText::BannerBadge: return "Ad";
        case HostText::BannerLine: return "a banner from the host";
        case HostText::BannerPlay: return "Play";
        case HostText::BoardEmpty: return "No scores yet: play a round";
        case HostText::BoardNewBest: return "new best";
        case HostText::BoardClose: return "× or the back key closes the board";
        case HostText::PictureSaved: return "Picture saved to:";
        case HostText::TextCopied: return "The text is on the clipboard";
        case HostText::NoClipboard: return "The clipboard is not available";
    }
    // Reached only by a number cast to HostText that names no enumerator; callers get an empty
    // text, not a null pointer.
    return "";
}

}  // namespace platform
