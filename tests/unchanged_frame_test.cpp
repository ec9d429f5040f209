// A frame that would look as the last one drawn is left undrawn; any change
// to what the pixels depend on draws again.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/sdl/scene_drawer.hpp"
#include "platform/sdl/sdl_display.hpp"

using namespace platform;

namespace {

// 200x200 pixels, a camera, a disc, some still art and a label.
struct Scene {
    // The members below are built before this body runs, so the engine and the drawer are ready
    // when the objects are created.
    Scene() {
        log.setEcho(false);
        engine.screen().resize(200, 200);
        GameObject& c = engine.create("Camera");
        c.transform().setPosition({0, 0, -10});
        camera = &c.add<Camera>();
        // Half the view's height: 10 world units over 200 px make 20 px a unit.
        camera->orthographicSize = 5;
        camera->backgroundColor = Color::bytes(32, 64, 96);
        GameObject& d = engine.create("Disc");
        disc = &d.add<ShapeRenderer>();
        disc->shapes = {Shape::circle({0, 0}, 2, Color::hex(0xff0000))};
        GameObject& a = engine.create("Art");
        a.transform().setLocalPosition({3, 3, 0});
        art = &a.add<ShapeRenderer>();
        art->shapes = {Shape::roundedRect({0, 0}, {1, 1}, 0.2f, Color::hex(0x00ff00))};
        // Marks the art as kept in a ready-made picture, which is why a change of its size can
        // take two frames to settle.
        art->cached = true;
        GameObject& l = engine.create("Label");
        l.transform().setLocalPosition({0, -3, 0});
        label = &l.add<TextLabel>();
        label->setText("12");
        label->characterSize = 0.1f;
    }
    // Order matters from here down: the engine takes pointers to the store and the log, and the
    // drawer uses the display's renderer. Members are destroyed in reverse, so each user goes
    // before what it uses.
    MemoryStore store;
    Log log;
    Engine engine{{&store, &log}};
    SdlOffscreenDisplay display{200, 200, log, 1};
    SceneDrawer drawer{display.renderer(), log};
    // Plain pointers to components that belong to the engine's objects, kept so the tests can
    // change them directly.
    Camera* camera = nullptr;
    ShapeRenderer *disc = nullptr, *art = nullptr;
    TextLabel* label = nullptr;
};

}  // namespace

TEST(UnchangedFrame, DrawsOnceThenOnlyWhatChangedDrawsAgain) {
    // Each entry changes one thing that the pixels depend on. The name is used only in failure
    // messages.
    const std::vector<std::pair<std::string, std::function<void(Scene&)>>> changes = {
        {"object moved", [](Scene& s) { s.disc->gameObject().transform().setLocalPosition({0.05f, 0, 0}); }},
        {"object turned", [](Scene& s) { s.disc->gameObject().transform().setLocalRotation(Quat::euler(0, 0, 10)); }},
        {"material colour", [](Scene& s) { s.disc->material().color.a = 0.5f; }},
        {"a shape's point", [](Scene& s) { s.disc->shapes[0].size.x = 3; }},
        {"a shape added", [](Scene& s) { s.disc->shapes.push_back(Shape::circle({1, 1}, 1, Color::hex(0x0000ff))); }},
        {"label text", [](Scene& s) { s.label->setText("13"); }},
        {"label size", [](Scene& s) { s.label->characterSize = 0.2f; }},
        {"label bold", [](Scene& s) { s.label->bold = true; }},
        {"object hidden", [](Scene& s) { s.disc->gameObject().setActive(false); }},
        {"renderer off", [](Scene& s) { s.disc->setEnabled(false); }},
        {"drawing order", [](Scene& s) { s.disc->sortingOrder = 5; }},
        {"camera background", [](Scene& s) { s.camera->backgroundColor = Color::hex(0xffffff); }},
        {"camera moved", [](Scene& s) { s.camera->transform().setPosition({1, 0, -10}); }},
        {"camera zoom", [](Scene& s) { s.camera->orthographicSize = 6; }},
        {"letterbox colour", [](Scene& s) { s.engine.screen().letterbox = Color::hex(0x101010); }},
        {"target forgotten", [](Scene& s) { s.drawer.forget(); }},
    };
    for (const auto& [what, change] : changes) {
        // A fresh scene for each change, so none builds on an earlier one and each starts with
        // nothing drawn.
        Scene s;
        EXPECT_TRUE(s.drawer.drawIfChanged(s.engine)) << what << ": the first frame";
        // Without this check, a drawer that always draws would pass the one after the change.
        EXPECT_FALSE(s.drawer.drawIfChanged(s.engine)) << what << ": nothing changed yet";
        change(s);
        EXPECT_TRUE(s.drawer.drawIfChanged(s.engine)) << what;
        // The result is ignored on purpose, since either answer is right here. The next call must
        // then find nothing to do.
        s.drawer.drawIfChanged(s.engine);  // still art may take a frame to settle at a new size
        EXPECT_FALSE(s.drawer.drawIfChanged(s.engine)) << what << ": once drawn, the same again";
    }
}

TEST(UnchangedFrame, StillArtStretchedForOneFrameIsDrawnAgainAtItsSize) {
    Scene s;
    // This frame makes the art's picture at its first size, which the scaled frame then has to
    // stretch.
    ASSERT_TRUE(s.drawer.drawIfChanged(s.engine));
    // A new size on screen: the first frame stretches the old picture, the
    // next makes it anew, though nothing moved in between.
    s.art->gameObject().transform().setLocalScale({1.1f, 1.1f, 1});
    ASSERT_TRUE(s.drawer.drawIfChanged(s.engine));
    // Nothing changed since the last call, so comparing the scene alone would skip this frame. The
    // stretched picture has to count as unfinished for it to be drawn.
    EXPECT_TRUE(s.drawer.drawIfChanged(s.engine));
}
