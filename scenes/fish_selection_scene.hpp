#pragma once
// Dialog 4, the fish selection: the roster of fifty fish on its scrolling
// camera, the coin balance and Back on a fixed one.

#include "scenes/dialog_kit.hpp"

namespace scenes {

// Where the two cameras look, far from the playfield; their layers keep
// every other camera from drawing them.
namespace fishshop {
inline constexpr float kRosterX = 40, kFixedX = 80;
inline constexpr int kRosterLayer = 10, kFixedLayer = 11;
inline constexpr float kStopSpacing = 5.625f;  // one page of six fish a stop
inline constexpr int kStops = 9;
inline constexpr platform::Rect kRosterView{0, 0.19f, 1, 0.62f};
inline constexpr float kRosterSize = 2.8f;  // half the roster view's height
}  // namespace fishshop

platform::GameObject& buildFishSelection(dialogs::DialogScene& s);

}  // namespace scenes
