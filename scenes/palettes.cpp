#include "scenes/palettes.hpp"

namespace scenes::palettes {

using platform::Color;

// Deep sea blues, teal and sea green, a bronze and rust sunset, then plum,
// indigo and a night navy that leads back to the start. Backgrounds stay dark
// and obstacles pale, so a blend never crosses over and the spikes stay clear
// even in their shaded faces.
const Palette& background() {
    static const Palette p = {
        Color::hex(0x0e3558), Color::hex(0x113f63), Color::hex(0x12496b), Color::hex(0x125372), Color::hex(0x115a76),
        Color::hex(0x0f6075), Color::hex(0x0d6570), Color::hex(0x0d6a66), Color::hex(0x0f6c5a), Color::hex(0x166c4d),
        Color::hex(0x256a42), Color::hex(0x416238), Color::hex(0x5e5a2c), Color::hex(0x714a23), Color::hex(0x7e4222),
        Color::hex(0x893826), Color::hex(0x8b2f31), Color::hex(0x8a2b46), Color::hex(0x782858), Color::hex(0x632766),
        Color::hex(0x4d276b), Color::hex(0x3b2768), Color::hex(0x2c2560), Color::hex(0x202457), Color::hex(0x162850),
    };
    return p;
}

// Ice, mint, pale lime, cream, peach and blush, lavender and starlight.
const Palette& obstacles() {
    static const Palette p = {
        Color::hex(0xdff3ff), Color::hex(0xdaf4fb), Color::hex(0xd4f5f5), Color::hex(0xcff6ee), Color::hex(0xcdf7e6),
        Color::hex(0xd0f8de), Color::hex(0xd8f8d2), Color::hex(0xe2f7c8), Color::hex(0xecf5bf), Color::hex(0xf5f1b8),
        Color::hex(0xfbecb4), Color::hex(0xffe6b0), Color::hex(0xffe0ae), Color::hex(0xffdab0), Color::hex(0xffd4b4),
        Color::hex(0xffd0bc), Color::hex(0xffcfc8), Color::hex(0xffd0d8), Color::hex(0xfdd3e6), Color::hex(0xf3d6f2),
        Color::hex(0xe8daff), Color::hex(0xdedcff), Color::hex(0xd8e0ff), Color::hex(0xd8e8ff), Color::hex(0xdcefff),
    };
    return p;
}

}  // namespace scenes::palettes
