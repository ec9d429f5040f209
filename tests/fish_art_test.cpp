// The fifty fish and the five death poses, drawn side by side offscreen: every
// fish shows, stays inside its own cell and looks unlike every other. The
// sheet is written to fish_sheet.png (or $ZORVEL_FISH_SHEET) for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "foundation/fish_table.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/sdl/sdl_display.hpp"
#include "scenes/art/fish_art.hpp"

using namespace platform;

namespace {

// Sixty cells for fifty-five pictures. The grid must hold kCount + kDeathPoses, or the last ones
// fall outside the image.
constexpr int kColumns = 6, kRows = 10, kCellPx = 120;
constexpr float kCell = 1.45f;  // world units a cell
// The test compares pixels with these same values written as bytes in water, so the two must
// change together.
const Color kWater = Color::hex(0x9fd3e6);

class FishSheet : public ::testing::Test {
protected:
    FishSheet() { log.setEcho(false); }
    MemoryStore store;
    // Declared before engine and display because both are built with it.
    Log log;
    Engine engine{{&store, &log}};
    SdlOffscreenDisplay display{kColumns * kCellPx, kRows * kCellPx, log};

    // Cells run left to right from the top row, and world y points up, hence the reversed sign.
    // Cell 7 is column 1, row 1: x = (1 - 2.5) * 1.45 = -2.175 and y = (4.5 - 1) * 1.45 = 5.075.
    static Vec2 cellCentre(int i) {
        const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kCell;
        const float y = ((kRows - 1) / 2.0f - static_cast<float>(i / kColumns)) * kCell;
        return {x, y};
    }
    void picture(int i, std::vector<Shape> shapes, Color tint, const std::string& caption) {
        Vec2 c = cellCentre(i);
        GameObject& o = engine.create("cell" + std::to_string(i));
        o.transform().setPosition({c.x + 0.05f, c.y + 0.1f, 0});
        o.transform().setLocalScale({1.0f, 1.0f, 1});
        auto& r = o.add<ShapeRenderer>();
        r.shapes = std::move(shapes);
        r.material().color = tint;
        GameObject& t = engine.create("caption" + std::to_string(i));
        // 0.56 units are about 46 pixels, which puts the caption some 106 pixels down its cell,
        // below the 90 rows that are compared.
        t.transform().setPosition({c.x, c.y - 0.56f, 0});
        auto& label = t.add<TextLabel>();
        label.setText(caption);
        label.characterSize = 0.2f;
        label.material().color = Color::hex(0x23263a);
    }
};

TEST_F(FishSheet, FiftyFishAndFivePosesEachInItsCellAndAllDifferent) {
    GameObject& cam = engine.create("Camera");
    cam.transform().setPosition({0, 0, -10});
    auto& c = cam.add<Camera>();
    // Half the visible height: 7.25 units, so 14.5 units fill 1200 pixels and a cell is exactly
    // 120 pixels. The pixel loops below rely on this match.
    c.orthographicSize = kRows * kCell / 2;
    c.backgroundColor = kWater;
    for (int n = 1; n <= zorvel::fish::kCount; ++n) {
        const auto& e = zorvel::fish::entry(n);
        // Fish are numbered from 1 and cells from 0; the poses follow from cell kCount on.
        picture(n - 1, scenes::art::fishPicture(scenes::art::fishModel(n)), Color{1, 1, 1, 1},
                std::to_string(n) + " · " + std::to_string(e.price));
    }
    for (int p = 0; p < zorvel::fish::kDeathPoses; ++p)
        picture(zorvel::fish::kCount + p, scenes::art::deathPose(p), lerp(Color::hex(0xf3590d), Color{1, 1, 1, 1}, 0.3f),
                "pose " + std::to_string(p));

    display.draw(engine);
    RgbImage img = display.capture();
    ASSERT_EQ(img.width, kColumns * kCellPx);
    const char* out = std::getenv("ZORVEL_FISH_SHEET");
    EXPECT_TRUE(writePng(out ? out : "fish_sheet.png", img));

    // Pixels are packed as three bytes each, row by row.
    auto px = [&](int x, int y) {
        const auto* p = &img.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) * 3];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const std::array<int, 3> water{0x9f, 0xd3, 0xe6};
    std::set<std::vector<std::uint8_t>> looks;
    for (int i = 0; i < zorvel::fish::kCount + zorvel::fish::kDeathPoses; ++i) {
        const int x0 = (i % kColumns) * kCellPx, y0 = (i / kColumns) * kCellPx;
        int covered = 0;
        std::vector<std::uint8_t> picturePixels;
        for (int y = y0; y < y0 + kCellPx; ++y)
            for (int x = x0; x < x0 + kCellPx; ++x) {
                const auto p = px(x, y);
                // A border two pixels wide must stay pure water. The match is exact, so even a
                // faint blended edge counts as spilling over.
                const bool edge = x < x0 + 2 || x >= x0 + kCellPx - 2 || y < y0 + 2 || y >= y0 + kCellPx - 2;
                if (edge) {
                    EXPECT_EQ(p, water) << "cell " << i << " spills over at " << x << "," << y;
                }
                // Captions differ from cell to cell and would make every picture look unique, so
                // they are left out.
                if (y < y0 + kCellPx * 3 / 4) {  // above the caption
                    covered += p != water;
                    // Sixteen levels a channel: shades that fall within the same level count as
                    // equal.
                    picturePixels.insert(picturePixels.end(), {static_cast<std::uint8_t>(p[0] / 16), static_cast<std::uint8_t>(p[1] / 16),
                                                               static_cast<std::uint8_t>(p[2] / 16)});
                }
            }
        // At least 901 of the 10800 pixels above the caption must differ from the water.
        EXPECT_GT(covered, kCellPx * kCellPx / 16) << "cell " << i << " is nearly empty";
        // insert reports false when an equal picture is already in the set, so each cell is
        // compared with all those before it, poses with fish too.
        EXPECT_TRUE(looks.insert(picturePixels).second) << "cell " << i << " looks like an earlier one";
    }
}

}  // namespace
