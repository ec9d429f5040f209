#pragma once
// A gamepad's button reaches the game as a key of the frame, so scripts,
// recordings and replays carry it like any key: "Pad" + the pad's number from
// 0 + SDL's name of the button ("Pad0a", "Pad1start", "Pad0dpleft").

#include <optional>
#include <string>
#include <string_view>

#include "platform/input/input.hpp"

namespace platform {

inline constexpr int kMaxPads = 8;

std::string padKey(int pad, std::string_view button);
// The pad whose `button` went down this frame (the lowest number first).
std::optional<int> padPressed(const Input& input, std::string_view button);
// SDL's names of the controller buttons the game knows.
bool isPadButton(std::string_view button);

}  // namespace platform
