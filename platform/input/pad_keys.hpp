#pragma once
// A gamepad's button reaches the game as a key of the frame, so scripts,
// recordings and replays carry it like any key: "Pad" + the pad's number from
// 0 + SDL's name of the button ("Pad0a", "Pad1start", "Pad0dpleft").
// Header only: the window's device module uses it as well.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/input.hpp"

namespace platform {

inline constexpr int kMaxPads = 8;

inline std::string padKey(int pad, std::string_view button) {
    return "Pad" + std::to_string(pad) + std::string(button);
}

// The pad whose `button` went down this frame (the lowest number first).
inline std::optional<int> padPressed(const Input& input, std::string_view button) {
    for (int pad = 0; pad < kMaxPads; ++pad)
        if (input.keyDown(padKey(pad, button))) return pad;
    return std::nullopt;
}

// SDL's names of the controller buttons the game knows.
inline bool isPadButton(std::string_view button) {
    constexpr std::array<std::string_view, 15> kButtons{
        "a",    "b",     "x",         "y",          "back",         "guide",         "start", "leftstick",
        "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
    for (auto b : kButtons)
        if (b == button) return true;
    return false;
}

}  // namespace platform
