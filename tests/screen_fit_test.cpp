// Screen fitting played through the real scenes: the tall-screen letterbox of
// the cameras, the edge anchors, and what lands in the pixels.

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/runner.hpp"
#include "foundation/names.hpp"
#include "game_fixture.hpp"
#include "platform/render/camera.hpp"
#include "platform/sdl/sdl_display.hpp"
#include "scenes/level.hpp"
#include "scenes/screen_fit.hpp"
#include "screen/ascpect_test.hpp"
#include "screen/edge_anchors.hpp"
#include "tests/script_run.hpp"

namespace {

using namespace platform;
using zorvel::ascpectTest;

class ScreenFit : public testing_game::GameTest {
protected:
    // A fresh launch on a screen of w x h pixels, the main scene running.
    void launchAt(int w, int h) {
        session.reset();
        app::SessionConfig c;
        c.echoLog = false;
        c.screenWidth = w;
        c.screenHeight = h;
        session = std::make_unique<app::GameSession>(c);
        frames(2);
    }
    Camera& mainCamera() { return *engine().find("Main Camera")->get<Camera>(); }

    // A hidden object with an anchor on it, shown (and so created) by the caller.
    template <class A>
    A& anchored(const std::string& name, Vec3 at, bool enabled = true) {
        GameObject& o = engine().create(name);
        o.setActive(false);
        o.transform().setPosition(at);
        A& a = o.add<A>();
        a.setEnabled(enabled);
        return a;
    }
};

struct AspectCase {
    int w, h;
    bool tall;
    Rect viewport;
};

// The screens of phones, tablets and desktops; the band's figures are those
// of a/0.5625 worked by hand.
const AspectCase kAspectCases[] = {
    {1080, 1920, false, {0, 0, 1, 1}},
    {720, 1280, false, {0, 0, 1, 1}},
    {1536, 2048, false, {0, 0, 1, 1}},  // a tablet: no side bars
    {1100, 2000, true, {0, 0.011111f, 1, 0.977778f}},  // exactly 0.55
    {1080, 2160, true, {0, 0.055556f, 1, 0.888889f}},
    {1125, 2436, true, {0, 0.089491f, 1, 0.821018f}},
    {1080, 2400, true, {0, 0.1f, 1, 0.8f}},
    {1600, 900, false, {0, 0, 1, 1}},  // landscape desktops
    {1920, 1080, false, {0, 0, 1, 1}},
    {2560, 1080, false, {0, 0, 1, 1}},
};

TEST_F(ScreenFit, TallScreensGetAnExactNineBySixteenBandCentred) {
    for (const AspectCase& c : kAspectCases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        launchAt(c.w, c.h);
        const Camera& cam = mainCamera();
        EXPECT_EQ(static_cast<bool>(ascpectTest::iphoneX), c.tall);
        EXPECT_NEAR(cam.rect.x, c.viewport.x, 1e-6);
        EXPECT_NEAR(cam.rect.y, c.viewport.y, 1e-6);
        EXPECT_NEAR(cam.rect.w, c.viewport.w, 1e-6);
        EXPECT_NEAR(cam.rect.h, c.viewport.h, 1e-6);
        EXPECT_EQ(logHas("windowaspect: "), c.tall);
        if (!c.tall) continue;
        // The band in pixels: the full width, 9:16, the same strip above and below.
        const Rect px = cam.pixelRect();
        EXPECT_FLOAT_EQ(px.w, static_cast<float>(c.w));
        EXPECT_NEAR(px.w / px.h, 9.0 / 16.0, 1e-5);
        EXPECT_NEAR(px.y, static_cast<float>(c.h) - (px.y + px.h), 1e-2);
    }
}

TEST_F(ScreenFit, ThresholdIsComparedInDoublePrecision) {
    // As floats 1100/2000 rounds above 0.55 and the screen would pass for normal.
    ASSERT_GT(1100.0f / 2000.0f, 0.55);
    EXPECT_TRUE(zorvel::tallScreenBand(1100, 2000).has_value());
    EXPECT_FALSE(zorvel::tallScreenBand(1101, 2000).has_value());
    EXPECT_FALSE(zorvel::tallScreenBand(0, 2000).has_value());
    EXPECT_FALSE(zorvel::tallScreenBand(1080, 0).has_value());
}

TEST_F(ScreenFit, TallScreenLogsItsAspectOnce) {
    launchAt(1080, 2400);
    auto count = [&] {
        int lines = 0;
        for (auto& l : session->log().recent()) lines += l.find("windowaspect: 0.45 iphoneX: True") != std::string::npos;
        return lines;
    };
    // One line from each camera that carries the test (the loading screen's
    // and the main camera), when it is made, and none as frames go on.
    const int atLaunch = count();
    EXPECT_GE(atLaunch, 1);
    EXPECT_LE(atLaunch, 2);
    session->engine().frame(1.0 / 60);
    session->engine().frame(1.0 / 60);
    EXPECT_EQ(count(), atLaunch);
}

// Both walls, the spikes standing out of them, every place a coin can take,
// the ceiling and the floor: inside the camera's picture on every screen.
TEST_F(ScreenFit, WholePlayfieldIsInsideThePictureOnEveryScreen) {
    namespace L = scenes::level;
    const float spikeTip = L::wallInnerX - L::obstacleReach;
    const float coinEdge = 2.5f + L::coinRadius;
    for (const AspectCase& c : kAspectCases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        launchAt(c.w, c.h);
        const Camera& cam = mainCamera();
        const Rect px = cam.pixelRect();
        auto inside = [&](float x, float y) {
            Vec3 s = cam.worldToScreenPoint({x, y, 0});
            return s.x >= px.x - 0.5f && s.x <= px.x + px.w + 0.5f && s.y >= px.y - 0.5f && s.y <= px.y + px.h + 0.5f;
        };
        for (float side : {-1.0f, 1.0f}) {
            // A sliver of each wall's face beyond its inner edge shows too.
            EXPECT_TRUE(inside(side * (L::wallInnerX + 0.1f), 0)) << "wall " << side;
            EXPECT_TRUE(inside(side * spikeTip, L::slotY(0))) << "top spike " << side;
            EXPECT_TRUE(inside(side * spikeTip, L::slotY(L::obstaclesPerWall - 1))) << "bottom spike " << side;
            EXPECT_TRUE(inside(side * coinEdge, 3.5f + L::coinRadius)) << "coin " << side;
            EXPECT_TRUE(inside(side * coinEdge, -2.5f - L::coinRadius)) << "coin " << side;
        }
        EXPECT_TRUE(inside(0, L::ceilingY));
        EXPECT_TRUE(inside(0, L::floorY));
    }
}

// The camera sits at x 0, y 0 with half a height of 5.6 world units; the
// band is 9:16, so half its width is 3.15 on every screen of this shape.
TEST_F(ScreenFit, AnchorsSitOnTheScreenEdgesAtTheirMoments) {
    struct Case {
        int w, h;
        float top, bottom;  // edges without pomeraj
    };
    // On 1080 x 2400 the whole screen reaches an eighth of the band beyond it
    // at each end: 5.6 x 1.25 = 7.
    for (Case c : {Case{1080, 1920, 5.6f, -5.6f}, Case{1080, 2400, 7.0f, -7.0f}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        launchAt(c.w, c.h);
        Camera& cam = mainCamera();
        auto& levo = anchored<zorvel::ZalepiLevo>("levoIvica", {9, 1, 2});
        levo.GlavnaKamera = &cam;
        auto& desno = anchored<zorvel::ZalepiDesno>("desnoIvica", {9, 1, 2}, false);  // acts though disabled
        desno.GlavnaKameran = &cam;
        auto& gore = anchored<zorvel::ZalepiGore>("goreIvica", {1, 9, 2});
        gore.GlavnaKameran = &cam;
        gore.pomeraj = -1.4f;
        auto& dole = anchored<zorvel::ZalepiDole>("doleIvica", {1, 9, 2});
        dole.GlavnaKameran = &cam;
        dole.pomeraj = 1.4f;

        // Creation: the horizontal anchors act at once; the others wait for their first run.
        for (auto* o : {&levo.gameObject(), &desno.gameObject(), &gore.gameObject(), &dole.gameObject()}) o->setActive(true);
        EXPECT_NEAR(levo.transform().position().x, -3.15f, 1e-4);
        EXPECT_NEAR(desno.transform().position().x, 3.15f, 1e-4);
        EXPECT_EQ(levo.transform().position().y, 1);
        EXPECT_EQ(desno.transform().position().z, 2);
        EXPECT_EQ(gore.transform().position().y, 9);
        frames(1);
        const bool tall = ascpectTest::iphoneX;
        EXPECT_NEAR(gore.transform().position().y, c.top + (tall ? -1.4f : 0), 1e-4);
        EXPECT_NEAR(dole.transform().position().y, c.bottom + (tall ? 1.4f : 0), 1e-4);
        // A normal screen ignores the scene's offset and says so.
        EXPECT_EQ(gore.pomeraj, tall ? -1.4f : 0.0f);
        EXPECT_EQ(dole.pomeraj, tall ? 1.4f : 0.0f);
        EXPECT_EQ(gore.transform().position().x, 1);
        EXPECT_EQ(dole.transform().position().z, 2);
    }
}

TEST_F(ScreenFit, TopAndBottomAnchorsStartingDisabledActWhenFirstEnabled) {
    launchAt(1080, 2400);
    auto& dole = anchored<zorvel::ZalepiDole>("PreprekaDole", {0, -3, 0}, false);
    dole.GlavnaKameran = &mainCamera();
    dole.pomeraj = 1.5f;
    dole.gameObject().setActive(true);
    frames(5);
    EXPECT_EQ(dole.transform().position().y, -3) << "not before it is enabled";
    dole.setEnabled(true);
    frames(1);
    EXPECT_NEAR(dole.transform().position().y, -7.0f + 1.5f, 1e-4);
    // Once only: moved away later, it stays where it was put.
    dole.transform().setPosition({0, -2, 0});
    dole.setEnabled(false);
    dole.setEnabled(true);
    frames(2);
    EXPECT_EQ(dole.transform().position().y, -2);
}

TEST_F(ScreenFit, AnchorWithoutACameraEndsItsStepOnly) {
    launchAt(1080, 1920);
    auto& levo = anchored<zorvel::ZalepiLevo>("bezKamere", {4, 0, 0});
    levo.gameObject().setActive(true);
    EXPECT_EQ(levo.transform().position().x, 4);
    EXPECT_TRUE(logHas("ERROR"));
    frames(2);
    EXPECT_TRUE(engine().find("bezKamere"));
}

// The letterbox as drawn: quiet strips above and below the band, the walls
// and the open water between them inside it.
TEST_F(ScreenFit, HeadlessPictureOfATallScreenHasLetterboxStrips) {
    launchAt(1080, 2400);
    SdlOffscreenDisplay display(1080, 2400, session->log(), 1);
    engine().setDisplay(&display);
    frames(1);
    RgbImage img = display.capture();
    engine().setDisplay(nullptr);
    ASSERT_EQ(img.width, 1080);
    ASSERT_EQ(img.height, 2400);
    auto px = [&](int x, int y) { return &img.pixels[(static_cast<std::size_t>(y) * 1080 + static_cast<std::size_t>(x)) * 3]; };
    auto is = [](const std::uint8_t* p, Color c) {
        auto b = [](float v) { return static_cast<int>(std::lround(v * 255)); };
        return std::abs(p[0] - b(c.r)) <= 1 && std::abs(p[1] - b(c.g)) <= 1 && std::abs(p[2] - b(c.b)) <= 1;
    };
    const Color letterbox = engine().screen().letterbox;
    const Color water = mainCamera().backgroundColor;
    ASSERT_FALSE(is(px(0, 0), water));
    int strip = 0, off = 0;
    for (int y : {0, 120, 239, 2160, 2300, 2399})
        for (int x = 0; x < 1080; x += 7) {
            ++strip;
            off += !is(px(x, y), letterbox);
        }
    EXPECT_EQ(off, 0) << off << " of " << strip << " strip pixels are not the letterbox colour";
    // Inside the band: water in the middle, and at both edges a wall, not water nor letterbox.
    for (int y : {241, 1200, 2158}) {
        EXPECT_FALSE(is(px(540, y), letterbox)) << y;
        EXPECT_FALSE(is(px(8, y), letterbox)) << y;
        EXPECT_FALSE(is(px(1071, y), letterbox)) << y;
    }
    // Whatever covers the water (a dialog's shade), the walls stand out from it.
    const std::uint8_t* centre = px(540, 1500);
    const Color open = Color::bytes(centre[0], centre[1], centre[2]);
    EXPECT_FALSE(is(px(8, 1500), open));
    EXPECT_FALSE(is(px(1071, 1500), open));
}

// The duel's ceiling and floor: anchored only once a duel switches them on,
// then at the picture's edges whatever the screen's shape (the ceiling's
// centre on the top edge, the floor's on the bottom), their inner faces in
// the picture, and there again after the window is resized mid-duel.
TEST_F(ScreenFit, CeilingAndFloorGoToTheEdgesWhenTheDuelSwitchesThemOn) {
    namespace L = scenes::level;
    struct Case {
        int w, h;
        int resizedW, resizedH;  // a live resize after the duel began
    };
    const float top = L::cameraSize;
    for (Case c : {Case{1080, 1920, 1100, 2000}, Case{1080, 2400, 1080, 2160}, Case{1125, 2436, 720, 1600},
                   Case{1600, 900, 1080, 2280}, Case{1100, 2000, 1080, 1920}, Case{720, 1600, 1080, 2400}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        launchAt(c.w, c.h);
        GameObject& gore = *engine().find("gore");
        GameObject& dole = *engine().find("dole");
        frames(3);
        EXPECT_FLOAT_EQ(gore.transform().position().y, L::ceilingY + L::slabThickness / 2) << "off in a round";
        EXPECT_FLOAT_EQ(dole.transform().position().y, L::floorY - L::slabThickness / 2);
        dole.get<zorvel::ZalepiDole>()->setEnabled(true);
        gore.get<zorvel::ZalepiGore>()->setEnabled(true);
        frames(1);
        for (bool resized : {false, true}) {
            if (resized) {
                engine().screen().resize(c.resizedW, c.resizedH);
                frames(1);
            }
            SCOPED_TRACE(resized ? "resized" : "as launched");
            EXPECT_NEAR(gore.transform().position().y, top, 1e-3);
            EXPECT_NEAR(dole.transform().position().y, -top, 1e-3);
            const Camera& cam = mainCamera();
            const Rect px = cam.pixelRect();
            const float ceilingFace = cam.worldToScreenPoint({0, gore.transform().position().y - L::slabThickness / 2, 0}).y;
            const float floorFace = cam.worldToScreenPoint({0, dole.transform().position().y + L::slabThickness / 2, 0}).y;
            EXPECT_LT(ceilingFace, px.y + px.h);
            EXPECT_GT(floorFace, px.y);
        }
    }
}

// --- a screen that changes size ------------------------------------------------

// What fitting decides: the band, the flag, where each anchor put its object.
struct Fit {
    Rect viewport;
    bool tall;
    float left, right, top, bottom, topOffset, bottomOffset;
};

void expectSameFit(const Fit& a, const Fit& b) {
    EXPECT_EQ(a.viewport, b.viewport);
    EXPECT_EQ(a.tall, b.tall);
    EXPECT_FLOAT_EQ(a.left, b.left);
    EXPECT_FLOAT_EQ(a.right, b.right);
    EXPECT_FLOAT_EQ(a.top, b.top);
    EXPECT_FLOAT_EQ(a.bottom, b.bottom);
    EXPECT_EQ(a.topOffset, b.topOffset);
    EXPECT_EQ(a.bottomOffset, b.bottomOffset);
}

class ScreenResize : public ScreenFit {
protected:
    // A launch at w x h with one anchor of each kind, all of them acted.
    void launchWithAnchorsAt(int w, int h) {
        launchAt(w, h);
        Camera& cam = mainCamera();
        auto hidden = [&](const char* name) -> GameObject& {
            GameObject& o = engine().create(name);
            o.setActive(false);
            return o;
        };
        levo = &scenes::anchorLeft(hidden("levoIvica"), cam);
        desno = &scenes::anchorRight(hidden("desnoIvica"), cam);
        gore = &scenes::anchorTop(hidden("PreprekaGore"), cam, -1.25f);
        dole = &scenes::anchorBottom(hidden("PreprekaDole"), cam, 0.75f);
        for (auto* o : {&levo->gameObject(), &desno->gameObject(), &gore->gameObject(), &dole->gameObject()})
            o->setActive(true);
        frames(1);
    }
    Fit fit() {
        return {mainCamera().rect,
                ascpectTest::iphoneX,
                levo->transform().position().x,
                desno->transform().position().x,
                gore->transform().position().y,
                dole->transform().position().y,
                gore->pomeraj,
                dole->pomeraj};
    }
    zorvel::ZalepiLevo* levo = nullptr;
    zorvel::ZalepiDesno* desno = nullptr;
    zorvel::ZalepiGore* gore = nullptr;
    zorvel::ZalepiDole* dole = nullptr;
};

TEST_F(ScreenResize, ResizingGivesWhatCreatingAtTheNewSizeGives) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{1080, 1920}, {1080, 2400}, {1920, 1080}, {1125, 2436}};
    std::vector<Fit> created;
    for (Size s : sizes) {
        launchWithAnchorsAt(s.w, s.h);
        created.push_back(fit());
    }
    // One window going through every size and back to the first: each step
    // fits at once, before any frame is drawn.
    launchWithAnchorsAt(sizes[0].w, sizes[0].h);
    for (std::size_t i : {1u, 2u, 3u, 0u, 1u, 0u}) {
        SCOPED_TRACE(std::to_string(sizes[i].w) + "x" + std::to_string(sizes[i].h));
        engine().screen().resize(sizes[i].w, sizes[i].h);
        expectSameFit(fit(), created[i]);
    }
    // The scene's offsets came back each time the window turned tall.
    EXPECT_EQ(gore->pomeraj, 0.0f);
    engine().screen().resize(1080, 2400);
    EXPECT_EQ(gore->pomeraj, -1.25f);
}

TEST_F(ScreenResize, AnAnchorThatHasNotActedWaitsAndThenActsAtTheCurrentSize) {
    launchAt(1080, 1920);
    auto& gore = anchored<zorvel::ZalepiGore>("PreprekaGore", {0, 2, 0}, false);
    gore.GlavnaKameran = &mainCamera();
    gore.pomeraj = -1.25f;
    gore.gameObject().setActive(true);
    frames(1);
    engine().screen().resize(1080, 2400);
    EXPECT_EQ(gore.transform().position().y, 2) << "a resize does not make it act";
    gore.setEnabled(true);
    frames(1);
    EXPECT_NEAR(gore.transform().position().y, 7.0f - 1.25f, 1e-4);
    engine().screen().resize(1080, 1920);
    EXPECT_NEAR(gore.transform().position().y, 5.6f, 1e-4);
}

TEST_F(ScreenResize, AnotherLoadOfTheSceneFitsTheSizeOfTheMoment) {
    launchAt(1080, 1920);
    engine().screen().resize(1125, 2436);
    engine().loadScene(std::string(zorvel::scene::glavna));
    frames(2);
    EXPECT_TRUE(ascpectTest::iphoneX);
    EXPECT_NEAR(mainCamera().rect.y, 0.089491f, 1e-6);
}

// --- the script command ---------------------------------------------------------

using zorvel::testing::ScriptRun;

ScriptRun runScript(const std::string& script) {
    app::SessionConfig c;
    c.screenWidth = 1080;
    c.screenHeight = 1920;
    return zorvel::testing::runScript(c, script);
}

TEST(ScreenResizeScript, ResizeRefitsTheCamerasAndTheScreenshotFollows) {
    namespace fs = std::filesystem;
    const fs::path shot = fs::path(::testing::TempDir()) / ("zorvel_resize_" + std::to_string(getpid()) + ".png");
    // A screenshot asked for after the resize is drawn at the new size.
    auto r = runScript("frames 2\ninspect \"Main Camera\"\nresize 1080 2400\nscreenshot " + shot.string() +
                       "\nframes 1\ninspect \"Main Camera\"\nresize 1920 1080\n"
                       "inspect \"Main Camera\"\ndump\n");
    ASSERT_EQ(r.code, 0) << r.error;
    ASSERT_EQ(r.lines.size(), 4u);
    auto rect = [&](int i) { return r.lines[static_cast<std::size_t>(i)]["components"][0]["fields"]["rect"]; };
    EXPECT_EQ(rect(0), nlohmann::json::parse("[0,0,1,1]"));
    EXPECT_NEAR(rect(1)[1].get<double>(), 0.1, 1e-6);
    EXPECT_NEAR(rect(1)[3].get<double>(), 0.8, 1e-6);
    EXPECT_EQ(rect(2), nlohmann::json::parse("[0,0,1,1]"));
    EXPECT_EQ(r.lines[3]["flags"]["ascpectTest.iphoneX"], false);

    int w = 0, h = 0, comp = 0;
    ASSERT_TRUE(fs::exists(shot));
    unsigned char* data = stbi_load(shot.c_str(), &w, &h, &comp, 3);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 2400);
    // The top strip and the first row of the band differ.
    const unsigned char* strip = data + (10 * 1080 + 540) * 3;
    const unsigned char* band = data + (1200 * 1080 + 540) * 3;
    EXPECT_NE(std::vector<int>(strip, strip + 3), std::vector<int>(band, band + 3));
    stbi_image_free(data);
    fs::remove(shot);
}

TEST(ScreenResizeScript, BadSizesAreRefusedWithTheirLine) {
    for (const char* line : {"resize 0 100", "resize 100", "resize 100 -2", "resize 4097 100", "resize 1.5 100",
                             "resize a b", "resize 100 100 100"}) {
        SCOPED_TRACE(line);
        auto r = runScript(std::string("frames 1\n") + line + "\n");
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.error.find("script line 2"), std::string::npos) << r.error;
    }
}

}  // namespace
