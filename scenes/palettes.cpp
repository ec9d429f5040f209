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

// The journey above with its water deepened to one lightness, just dark
// enough that the gold coins' rim keeps over 3:1 against it for every kind of
// colour blindness, the warm entries a little less saturated so they stay
// clean rather than muddy at that depth.
const Palette& safeBackground() {
    static const Palette p = {
        Color::hex(0x203d59), Color::hex(0x1c3d5a), Color::hex(0x153d57), Color::hex(0x0e3e56), Color::hex(0x073f54),
        Color::hex(0x004050), Color::hex(0x034149), Color::hex(0x03423f), Color::hex(0x004337), Color::hex(0x02442e),
        Color::hex(0x0e4426), Color::hex(0x2a4324), Color::hex(0x43401d), Color::hex(0x593b1e), Color::hex(0x62341c),
        Color::hex(0x6b2d1f), Color::hex(0x6e2828), Color::hex(0x6e2539), Color::hex(0x66294d), Color::hex(0x5c2d5e),
        Color::hex(0x4f3268), Color::hex(0x423568), Color::hex(0x393666), Color::hex(0x323862), Color::hex(0x2b3b5c),
    };
    return p;
}

// The obstacles' tints above, lifted towards white: even their shaded faces
// stay well clear of the deep water.
const Palette& safeObstacles() {
    static const Palette p = {
        Color::hex(0xe1f3fd), Color::hex(0xdcf3fa), Color::hex(0xd7f4f4), Color::hex(0xd2f5ee), Color::hex(0xd0f6e7),
        Color::hex(0xd3f7df), Color::hex(0xdaf7d5), Color::hex(0xe3f6cc), Color::hex(0xecf4c4), Color::hex(0xf4f1be),
        Color::hex(0xf9ecba), Color::hex(0xffe9ba), Color::hex(0xfee8c4), Color::hex(0xffe7cc), Color::hex(0xffe6d4),
        Color::hex(0xffe5da), Color::hex(0xffe4e0), Color::hex(0xffe3e8), Color::hex(0xffe2ef), Color::hex(0xfce1fb),
        Color::hex(0xefe6ff), Color::hex(0xeae9ff), Color::hex(0xe5eafe), Color::hex(0xe0ecff), Color::hex(0xdeeffd),
    };
    return p;
}

}  // namespace scenes::palettes
