// The default window takes its size from the display's usable area: the
// whole window, title bar included, fits inside it, in the game's shape.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/sdl_app.hpp"

namespace {

TEST(WindowSize, TheDefaultWindowFitsTheUsableAreaWithItsTitleBar) {
    struct Case {
        int usableW, usableH;
    } cases[] = {{1366, 768}, {1366, 728}, {1920, 1050}, {800, 600}, {3840, 2100}, {300, 2000}};
    constexpr int kTitleBar = 40;
    for (const Case& c : cases) {
        int w = 540, h = 960;
        platform::fitWindowToUsableArea(c.usableW, c.usableH, kTitleBar, w, h);
        SCOPED_TRACE(std::to_string(c.usableW) + "x" + std::to_string(c.usableH) + " gives " + std::to_string(w) + "x" +
                     std::to_string(h));
        EXPECT_LE(h + kTitleBar, c.usableH) << "the bottom stays on the screen";
        EXPECT_LE(w, c.usableW);
        EXPECT_NEAR(static_cast<double>(w) / h, 540.0 / 960.0, 0.01) << "the game's shape";
        // Most of the room, where the width allows it.
        if (c.usableW > 600) {
            EXPECT_GE(h, 0.85 * (c.usableH - kTitleBar));
        }
    }
    // No usable area known: the size stays.
    int w = 540, h = 960;
    platform::fitWindowToUsableArea(0, 0, kTitleBar, w, h);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
}

}  // namespace
