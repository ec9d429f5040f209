// The colour journey's data: obstacles stay easy to tell from the background
// at every entry and all through every blend the camera walks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scenes/palettes.hpp"

namespace {

using platform::Color;
namespace palettes = scenes::palettes;

// WCAG relative luminance of an sRGB colour.
double luminance(Color c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(Color a, Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Palette, ContrastRatioMatchesKnownPairs) {
    EXPECT_NEAR(contrast(Color::hex(0xffffff), Color::hex(0x000000)), 21.0, 1e-9);
    EXPECT_NEAR(contrast(Color::hex(0x336699), Color::hex(0x336699)), 1.0, 1e-9);
    EXPECT_NEAR(contrast(Color::hex(0x777777), Color::hex(0xffffff)), 4.48, 0.01);
    EXPECT_NEAR(contrast(Color::hex(0xff0000), Color::hex(0xffffff)), 4.0, 0.01);
}

TEST(Palette, ObstaclesStandOutFromTheBackgroundAtEveryEntryAndThroughEveryBlend) {
    const auto& bg = palettes::background();
    const auto& ob = palettes::obstacles();
    double lowest = 100;
    for (std::size_t i = 0; i < palettes::kEntries; ++i) {
        EXPECT_EQ(bg[i].a, 1.0f) << i;
        EXPECT_EQ(ob[i].a, 1.0f) << i;
        const double r = contrast(bg[i], ob[i]);
        EXPECT_GE(r, 3.0) << "entry " << i;
        lowest = std::min(lowest, r);
    }
    // Both blend in step, so mid-blend the obstacle meets the background at the same progress.
    for (std::size_t from = 0; from + 1 < palettes::kEntries; ++from)
        for (int s = 0; s <= 20; ++s) {
            const float t = static_cast<float>(s) / 20;
            const double r = contrast(platform::lerp(bg[from], bg[from + 1], t), platform::lerp(ob[from], ob[from + 1], t));
            EXPECT_GE(r, 3.0) << "blend " << from << " to " << from + 1 << " at " << t;
            lowest = std::min(lowest, r);
        }
    RecordProperty("lowestContrast", std::to_string(lowest));
}

}  // namespace
