#pragma once
// Which clip each sound number plays, by name: the sound player finds its
// source by this name and the sound bank makes the clip under it, so a number
// and its clip meet here and nowhere else.

#include <array>
#include <string_view>

#include "foundation/names.hpp"

namespace zorvel::sound {

struct NumberedClip {
    int number;
    std::string_view clip;
};

inline constexpr int rezerva = 8;  // not played by the game

inline constexpr std::array<NumberedClip, 10> kClips{{
    {izbor, "choose"},
    {dugme, "click"},
    {smrt, "death"},
    {nemaPara, "denied"},
    {krajDuela, "duelEnd"},
    {pobednik, "duelWinner"},
    {novcic, "coin"},
    {rezerva, "spare"},
    {zamah, "flap"},
    {zid, "wall"},
}};

// The clip of a sound number; empty for a number with none.
constexpr std::string_view clipOf(int number) {
    for (const auto& c : kClips)
        if (c.number == number) return c.clip;
    return {};
}

}  // namespace zorvel::sound
