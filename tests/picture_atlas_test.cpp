// The atlas of still art starts small and grows when full: a screen with
// more art than the first atlas holds still draws all of it as pictures.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/sdl/sdl_display.hpp"

using namespace platform;

TEST(PictureAtlas, GrowsWhenFullInsteadOfDrawingArtAsShapes) {
    MemoryStore store;
    Log log;
    log.setEcho(false);
    Engine engine{{&store, &log}};
    SdlOffscreenDisplay display{200, 200, log, 1};
    GameObject& c = engine.create("Camera");
    c.transform().setPosition({0, 0, -10});
    c.add<Camera>().orthographicSize = 5;  // 20 pixels a unit
    // 150 pictures of about 46 x 46 pixels: more than a 512 x 512 atlas holds.
    constexpr int kArt = 150;
    for (int i = 0; i < kArt; ++i) {
        GameObject& o = engine.create("Art" + std::to_string(i));
        o.transform().setLocalPosition({static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) * 0.5f - 3.5f, 0});
        auto& r = o.add<ShapeRenderer>();
        r.shapes = {Shape::circle({0, 0}, 1, Color::hex(0x30a0f0))};
        r.cached = true;
    }
    display.draw(engine);
    EXPECT_EQ(display.drawer().stats().pictures, kArt);
    EXPECT_EQ(display.drawer().pictures().held(), static_cast<std::size_t>(kArt));
    EXPECT_GT(display.drawer().pictures().atlasWidth(), 512);
}
