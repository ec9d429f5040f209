#pragma once
// The pictures of the desktop's service stand-ins, as panels (host_screen.hpp).

#include <string>
#include <vector>

#include "platform/hosts/host_screen.hpp"

namespace platform {

namespace panels {

// A full-screen ad of the host.
Panel interstitial(const Engine& engine, const HostWords& say);
// A rewarded video: `progress` 0 to 1, whole seconds left.
Panel rewardedVideo(const Engine& engine, float progress, int secondsLeft, const HostWords& say);
// The banner strip along the bottom of the screen.
Panel bannerStrip(const Engine& engine, Rect viewport, const HostWords& say);

struct BoardRow {
    int rank = 0;
    std::string player;
    long long score = 0;
    bool highlighted = false;  // the player's own new best
    bool own = false;          // the player's own row on a board shared with others
};
// The tint of the player's own row (and of the rank line when that row is not shown).
inline constexpr Color kOwnRowBand = Color::hex(0x1fb5a8);
// `note` is one line under the rows (the player's rank, or which board this is);
// `noteOwn` draws it on the own row's band: the player is ranked below the rows shown.
Panel leaderboard(const Engine& engine, const HostWords& say, const std::string& title,
                  const std::vector<BoardRow>& rows, const std::string& note = {}, bool noteOwn = false);
// A short notice over the top of the game after a share: where the picture
// went, and whether the text is on the clipboard.
Panel shareNotice(const Engine& engine, const HostWords& say, const std::string& picturePath, bool textCopied);

// True when a point of a full-screen panel's view is on its close control.
bool hitsClose(const Engine& engine, Vec2 viewPoint);

}  // namespace panels

}  // namespace platform
