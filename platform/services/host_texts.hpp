#pragma once
// The words on the host's own screens (ad, video, banner, board, the share
// notice). The game hands them over in the player's language through
// HostScreen::words; without it the host says them in English.

#include <functional>
#include <string>

namespace platform {

class Engine;

enum class HostText {
    AdHeading,      // over a full-screen ad
    AdLine,         // what the ad is
    AdClose,        // how to close it
    VideoHeading,
    VideoReward,    // what watching pays
    VideoLine,      // watch to the end
    BannerBadge,    // the short "Ad" badge
    BannerLine,     // what the banner is
    BannerPlay,     // its button
    BoardEmpty,     // a board without scores
    BoardNewBest,   // beside the player's own new best
    BoardClose,     // how to close the board
    PictureSaved,   // followed by where the picture was saved
    TextCopied,     // the share's text is on the clipboard
    NoClipboard,    // it could not be put there
};

const char* englishHostText(HostText which);

// One lookup of the host's words for the current screen.
using HostWords = std::function<std::string(HostText)>;

}  // namespace platform
