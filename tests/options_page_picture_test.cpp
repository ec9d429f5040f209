// The options page as drawn headless (the window's own drawer, offscreen):
// with larger text labels grow by a quarter, and one that would leave its key
// is drawn smaller, inside it; a row turned on shows its tick.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/accessibility.hpp"
#include "foundation/configuration.hpp"
#include "platform/render/camera.hpp"
#include "platform/sdl/sdl_display.hpp"
#include "tests/dialog_fixture.hpp"

namespace {

using namespace platform;
using namespace zorvel;

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

class OptionsPagePicture : public testing_game::DialogTest {
protected:
    void larger(bool on) {
        ASSERT_TRUE(engine().app().setOption(config::largerText, on));
        access::applyLargerText(engine());
    }
    RgbImage picture() {
        SdlOffscreenDisplay display(engine().screen().width(), engine().screen().height(), session->log(), 1);
        engine().setDisplay(&display);
        frames(1);
        RgbImage img = display.capture();
        engine().setDisplay(nullptr);
        return img;
    }
    // Window pixels of a world point (y from the top).
    Vec2 pixelOf(Vec3 world) {
        const Vec3 s = engine().find("Main Camera")->get<Camera>()->worldToScreenPoint(world);
        return {s.x, static_cast<float>(engine().screen().height()) - s.y};
    }
    // The white ink (or the dark, `dark`) inside a world rectangle around `centre`.
    Box inkAround(const RgbImage& img, Vec3 centre, Vec2 half, bool dark = false) {
        const Vec2 a = pixelOf({centre.x - half.x, centre.y + half.y, centre.z});
        const Vec2 b = pixelOf({centre.x + half.x, centre.y - half.y, centre.z});
        Box box;
        for (int y = std::max(0, static_cast<int>(a.y)); y < std::min(img.height, static_cast<int>(b.y)); ++y)
            for (int x = std::max(0, static_cast<int>(a.x)); x < std::min(img.width, static_cast<int>(b.x)); ++x) {
                const std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 3];
                if (dark ? p[0] + p[1] + p[2] > 300 : p[0] + p[1] + p[2] < 600) continue;
                box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
            }
        return box;
    }
    Vec3 at(std::string_view name) { return engine().find(name)->transform().position(); }
};

TEST_F(OptionsPagePicture, LabelsGrowByAQuarterAndALongOneStaysInsideItsKey) {
    open(6);
    wait(0.5);
    const Vec3 title = at("PodesavanjaNaslovTekst");
    const Box plain = inkAround(picture(), title, {1.9f, 0.45f});
    larger(true);
    const Box big = inkAround(picture(), title, {1.9f, 0.45f});
    ASSERT_GT(plain.width(), 20);
    EXPECT_NEAR(static_cast<float>(big.height()) / static_cast<float>(plain.height()), 1.25f, 0.1f);
    EXPECT_NEAR(static_cast<float>(big.width()) / static_cast<float>(plain.width()), 1.25f, 0.1f);

    // The longest row of the options page: a quarter larger it would run past
    // its key's right end, so it is drawn to fit between the tick's box and that end.
    click("OpcijeDugme");
    wait(0.5);
    // From just right of the tick's box to a little past the key's end.
    const Vec3 key = at("BezbedneBojeDugme");
    const Vec3 middle{key.x + 0.4f, key.y, key.z};
    const float left = pixelOf({key.x - 1.75f, key.y, key.z}).x, right = pixelOf({key.x + 2.5f, key.y, key.z}).x;
    const Box row = inkAround(picture(), middle, {2.15f, 0.3f});
    larger(false);
    const Box rowPlain = inkAround(picture(), middle, {2.15f, 0.3f});
    ASSERT_GT(rowPlain.width(), 100);
    EXPECT_GT(row.width(), rowPlain.width()) << "still larger than without the option";
    EXPECT_LT(static_cast<float>(row.width()), 1.2f * static_cast<float>(rowPlain.width())) << "but shrunk to fit";
    EXPECT_LT(static_cast<float>(row.x1), right);
    EXPECT_GT(static_cast<float>(row.x0), left + 2);
}

// The tick stands out from its white box.
TEST_F(OptionsPagePicture, ARowTurnedOnShowsItsTickInItsBox) {
    open(6);
    wait(0.5);
    click("OpcijeDugme");
    wait(0.5);
    const Vec3 key = at("VeciTekstDugme");
    const Vec3 box{key.x - 2.05f, key.y, key.z};
    EXPECT_LT(inkAround(picture(), box, {0.2f, 0.2f}, true).width(), 1) << "an empty box while off";
    click("VeciTekstDugme");
    wait(0.5);
    const Box tick = inkAround(picture(), box, {0.2f, 0.2f}, true);
    EXPECT_GT(tick.width(), 10);
    EXPECT_GT(tick.height(), 6);
}

}  // namespace
