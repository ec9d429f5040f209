/*
 * Builds key names for gamepad buttons and looks them up among the frame's keys. padPressed()
 * tries pad numbers upwards from 0 through padKey(), so with a button down on pads 1 and 3 it
 * returns 1; isPadButton() checks the bare name, without the pad prefix.
 */
#include "platform/input/pad_keys.hpp"

#include <array>

namespace platform {

namespace {
constexpr std::array<std::string_view, 15> kButtons{"a",          "b",           "x",            "y",    "back",
                                                   "guide",      "start",       "leftstick",    "rightstick",
                                                   "leftshoulder", "rightshoulder", "dpup",     "dpdown",
                                                   "dpleft",     "dpright"};
}  // namespace

std::string padKey(int pad, std::string_view button) { return "Pad" + std::to_string(pad) + std::string(button); }

std::optional<int> padPressed(const Input& input, std::string_view button) {
    for (int pad = 0; pad < kMaxPads; ++pad)
        if (input.keyDown(padKey(pad, button))) return pad;
    return std::nullopt;
}

bool isPadButton(std::string_view button) {
    for (auto b : kButtons)
        if (b == button) return true;
    return false;
}

}  // namespace platform
