// Drawing through the offscreen display: what lands in the pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/sdl/sdl_display.hpp"
#include "scenes/sorting_layers.hpp"

using namespace platform;

namespace {

struct Px {
    int r, g, b;
};

constexpr Color kBg = Color::bytes(32, 64, 96);

class DrawTest : public ::testing::Test {
protected:
    DrawTest() { log.setEcho(false); }

    // 200×200 pixels, 10 world units across: 20 pixels a unit, origin in the middle.
    Camera& camera(Color bg = kBg) {
        GameObject& o = engine.create("Camera");
        o.transform().setPosition({0, 0, -10});
        Camera& c = o.add<Camera>();
        c.orthographicSize = 5;
        c.backgroundColor = bg;
        return c;
    }
    ShapeRenderer& shapes(const std::string& name, std::vector<Shape> s, Vec3 pos = {}, GameObject* parent = nullptr) {
        GameObject& o = engine.create(name, parent);
        o.transform().setLocalPosition(pos);
        auto& r = o.add<ShapeRenderer>();
        r.shapes = std::move(s);
        return r;
    }
    RgbImage draw() {
        display.draw(engine);
        return display.capture();
    }
    // World point to the pixel it lands on (y from the top).
    static Px at(const RgbImage& img, float wx, float wy) {
        int x = static_cast<int>(std::floor(100 + wx * 20));
        int y = static_cast<int>(std::floor(100 - wy * 20));
        return pixel(img, x, y);
    }
    static Px pixel(const RgbImage& img, int x, int y) {
        const auto* p = &img.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) * 3];
        return {p[0], p[1], p[2]};
    }

    MemoryStore store;
    Log log;
    Engine engine{{&store, &log}};
    SdlOffscreenDisplay display{200, 200, log};
};

void expectColour(Px p, Color c, int tol = 2) {
    EXPECT_NEAR(p.r, std::lround(c.r * 255), tol);
    EXPECT_NEAR(p.g, std::lround(c.g * 255), tol);
    EXPECT_NEAR(p.b, std::lround(c.b * 255), tol);
}

const Color kRed = Color::hex(0xff0000), kGreen = Color::hex(0x00ff00), kBlue = Color::hex(0x0000ff);

}  // namespace

TEST_F(DrawTest, BackgroundFillsAndShapesCoverTheirArea) {
    camera();
    shapes("Disc", {Shape::circle({0, 0}, 2, kRed)});
    shapes("Box", {Shape::roundedRect({-3.5f, 3.5f}, {2, 2}, 0.5f, kGreen)});
    RgbImage img = draw();
    ASSERT_EQ(img.width, 200);
    ASSERT_EQ(img.height, 200);
    expectColour(pixel(img, 0, 0), kBg);
    expectColour(pixel(img, 199, 199), kBg);
    expectColour(at(img, 0, 0), kRed);
    expectColour(at(img, 1.9f, 0), kRed);
    expectColour(at(img, 2.2f, 0), kBg);
    expectColour(at(img, -3.5f, 3.5f), kGreen);
    // The rounded corner leaves its very corner empty; a square corner would not.
    expectColour(at(img, -4.45f, 4.45f), kBg);
    expectColour(at(img, -4.45f, 3.5f), kGreen);
}

TEST_F(DrawTest, EdgesHaveAOnePixelFeather) {
    camera(Color::hex(0x000000));
    shapes("Disc", {Shape::circle({0, 0}, 2.03f, Color::hex(0xffffff))});
    // A slanted quad: its edges run across the pixel grid at odd angles.
    shapes("Quad", {Shape::polygon({{3.4f, 1.9f}, {4.6f, 3.1f}, {3.7f, 4.1f}, {2.45f, 2.8f}}, Color::hex(0xffffff))});
    RgbImage img = draw();
    auto partial = [](Px p) { return p.r > 8 && p.r < 247; };
    for (int row : {100, 80, 120}) {
        int count = 0;
        for (int x = 0; x < 150; ++x) count += partial(pixel(img, x, row));
        EXPECT_GE(count, 2) << "row " << row;  // both sides of the disc
        EXPECT_LE(count, 6) << "row " << row;  // and no wider than a pixel or so each
    }
    // Slanted edges: every row across the quad has soft pixels on both sides.
    int smoothRows = 0;
    for (int y = 24; y < 57; ++y) {
        bool left = false, right = false;
        for (int x = 145; x < 170; ++x) left = left || partial(pixel(img, x, y));
        for (int x = 170; x < 196; ++x) right = right || partial(pixel(img, x, y));
        smoothRows += left && right;
    }
    EXPECT_EQ(smoothRows, 57 - 24);
}

TEST_F(DrawTest, SortingLayersOrderThenDepthThenSceneOrder) {
    struct Case {
        const char* what;
        const char* layerA;
        int orderA;
        float zA;
        const char* layerB;
        int orderB;
        float zB;
        bool aOnTop;
    };
    const Case cases[] = {
        {"front layer beats later object", "Prvi", 0, 0, "Default", 0, 0, true},
        {"back layer loses to earlier object", "Zadnji", 0, 0, "Default", 0, 0, false},
        {"unknown layer sorts as Default", "Nepoznat", 1, 0, "Default", 0, 0, true},
        {"higher order on top", "Default", 5, 0, "Default", 2, 0, true},
        {"nearer z on top", "Default", 0, -1, "Default", 0, 1, true},
        {"further z behind", "Default", 0, 2, "Default", 0, 1, false},
        {"ties keep scene order", "Default", 0, 0, "Default", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStore s;
        Log l;
        l.setEcho(false);
        Engine e{{&s, &l}};
        scenes::giveSortingLayers(e);
        GameObject& co = e.create("Camera");
        co.transform().setPosition({0, 0, -10});
        co.add<Camera>().orthographicSize = 5;
        auto make = [&](const char* name, const char* layer, int order, float z, Color col) {
            GameObject& o = e.create(name);
            o.transform().setPosition({0, 0, z});
            auto& r = o.add<ShapeRenderer>();
            r.shapes = {Shape::roundedRect({0, 0}, {2, 2}, 0, col)};
            r.sortingLayer = layer;
            r.sortingOrder = order;
        };
        make("A", c.layerA, c.orderA, c.zA, kRed);
        make("B", c.layerB, c.orderB, c.zB, kBlue);
        display.draw(e);
        expectColour(pixel(display.capture(), 100, 100), c.aOnTop ? kRed : kBlue);
    }
}

TEST_F(DrawTest, MaterialColourMultipliesAndGradientsRunTopToBottom) {
    camera();
    auto& tinted = shapes("Tinted", {Shape::roundedRect({-2.5f, 0}, {3, 6}, 0, Color::hex(0xffffff))});
    tinted.material().color = {0.5f, 1.0f, 0.25f, 1};
    Shape g = Shape::roundedRect({2.5f, 0}, {3, 6}, 0, kRed);
    g.withGradient(kBlue);
    auto& grad = shapes("Gradient", {g});
    grad.material().color = {1, 1, 1, 0.5f};
    RgbImage img = draw();
    expectColour(at(img, -2.5f, 0), {0.5f, 1.0f, 0.25f, 1});
    // Half transparent over the background.
    Px top = at(img, 2.5f, 2.9f), mid = at(img, 2.5f, 0), bottom = at(img, 2.5f, -2.9f);
    EXPECT_NEAR(top.r, (255 + 32) / 2, 4);
    EXPECT_NEAR(top.b, 96 / 2, 4);
    EXPECT_NEAR(bottom.b, (255 + 96) / 2, 4);
    EXPECT_NEAR(bottom.r, 32 / 2, 4);
    EXPECT_NEAR(mid.r, (128 + 32) / 2, 6);
    EXPECT_NEAR(mid.b, (128 + 96) / 2, 6);
}

TEST_F(DrawTest, ShapesFollowTheWorldTransformIncludingMirrors) {
    camera();
    GameObject& parent = engine.create("Parent");
    parent.transform().setPosition({2, 1, 0});
    parent.transform().setLocalRotation(Quat::euler(0, 0, 90));
    parent.transform().setLocalScale({2, 2, 1});
    // An L: the notch at its upper right must stay empty (ear clipping, not a fan).
    std::vector<Vec2> ell{{0, 0}, {1, 0}, {1, 0.4f}, {0.4f, 0.4f}, {0.4f, 1}, {0, 1}};
    shapes("L", {Shape::polygon(ell, kRed)}, {0, 0, 0}, &parent);
    // The same L mirrored on x, placed on the left.
    GameObject& m = engine.create("Mirror");
    m.transform().setPosition({-1, -1, 0});
    m.transform().setLocalScale({-2, 2, 1});
    shapes("L2", {Shape::polygon(ell, kGreen)}, {0, 0, 0}, &m);
    RgbImage img = draw();
    // Rotated 90° and doubled: local (1, 0.2) → world (2 - 0.4, 1 + 2).
    expectColour(at(img, 1.6f, 2.9f), kRed);
    expectColour(at(img, 0.1f, 1.1f), kRed);   // local (0.05, 0.95)
    expectColour(at(img, 1.0f, 2.0f), kBg);    // local (0.5, 0.5): the notch
    expectColour(at(img, -2.9f, -0.6f), kGreen);  // local (0.95, 0.2) mirrored
    expectColour(at(img, -2.0f, 0.0f), kBg);      // the notch, mirrored
    expectColour(at(img, -1.4f, -0.1f), kGreen);  // local (0.2, 0.45)
}

TEST_F(DrawTest, StrokesAreEvenAlongTheirLengthAndAtJoins) {
    camera(Color::hex(0x000000));
    // A translucent ring of many short segments: overlapping joins would show as beads.
    std::vector<Vec2> ring;
    for (int i = 0; i < 40; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / 40;
        ring.push_back({3.5f * std::cos(a), 3.5f * std::sin(a)});
    }
    shapes("Ring", {Shape::stroke(ring, 0.5f, Color::hex(0xffffff, 0.5f), true)});
    // A sharp zigzag: rounded joins fill the outside of each turn.
    shapes("Zig", {Shape::stroke({{-1.5f, -1}, {0, 1}, {1.5f, -1}}, 0.4f, kRed)});
    RgbImage img = draw();
    int lo = 255, hi = 0;
    for (int i = 0; i < 160; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / 160;
        Px p = at(img, 3.5f * std::cos(a), 3.5f * std::sin(a));
        lo = std::min(lo, p.r);
        hi = std::max(hi, p.r);
    }
    EXPECT_NEAR(lo, 128, 6);
    EXPECT_NEAR(hi, 128, 6);
    expectColour(at(img, 0, 0), {0, 0, 0, 1});  // inside the ring, between the zig's legs
    expectColour(at(img, 0, 0.95f), kRed);       // at the apex
    expectColour(at(img, 0, 1.15f), kRed);       // past the apex: the round join
    expectColour(at(img, -1.5f, -1.4f), {0, 0, 0, 1});  // beyond the butt end
}

TEST_F(DrawTest, CamerasDrawIntoTheirViewportsAndSkipWhatTheyDoNotSee) {
    Camera& left = camera(kRed);
    left.rect = {0, 0, 0.5f, 1};
    Camera& top = camera(kGreen);
    top.rect = {0.5f, 0.5f, 0.5f, 0.5f};  // upper right: screen y counts from the bottom
    top.depth = 1;
    top.cullingMask = ~(1u << 3);
    Camera& off = camera(kBlue);
    off.rect = {0.5f, 0, 0.5f, 0.5f};
    off.setEnabled(false);

    auto& hidden = shapes("OnLayer3", {Shape::circle({0, 0}, 50, kBlue)});
    hidden.gameObject().setLayer(3);
    RgbImage img = draw();
    expectColour(pixel(img, 150, 50), kGreen);
    expectColour(pixel(img, 150, 150), {0, 0, 0, 1});  // no camera draws there
    expectColour(pixel(img, 50, 100), kBlue);          // left camera sees layer 3

    hidden.gameObject().setActive(false);
    img = draw();
    expectColour(pixel(img, 50, 100), kRed);
    hidden.gameObject().setActive(true);
    hidden.setEnabled(false);
    img = draw();
    expectColour(pixel(img, 50, 100), kRed);
}

TEST_F(DrawTest, CaptureWritesAPng) {
    camera();
    RgbImage img = draw();
    std::string path = ::testing::TempDir() + "draw_test_capture.png";
    ASSERT_TRUE(writePng(path, img));
    std::ifstream f(path, std::ios::binary);
    char sig[8] = {};
    f.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    std::remove(path.c_str());
    EXPECT_FALSE(writePng(path, RgbImage{}));
}

TEST_F(DrawTest, LabelsDrawInSortedOrderWithShapes) {
    camera(Color::hex(0x000000));
    GameObject& o = engine.create("Score");
    auto& label = o.add<TextLabel>();
    label.setText("88");
    label.characterSize = 3;
    label.material().color = Color::hex(0xffffff);
    // A red plate in front of the label's left half, behind its right half.
    auto& front = shapes("Front", {Shape::roundedRect({-2.5f, 0}, {5, 4}, 0, kRed)});
    front.sortingOrder = 1;
    auto& back = shapes("Back", {Shape::roundedRect({2.5f, 0}, {5, 4}, 0, kBlue)});
    back.sortingOrder = -1;
    RgbImage img = draw();
    int whiteLeft = 0, whiteRight = 0;
    for (int y = 60; y < 140; ++y)
        for (int x = 0; x < 200; ++x) {
            Px p = pixel(img, x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) (x < 100 ? whiteLeft : whiteRight)++;
        }
    EXPECT_EQ(whiteLeft, 0);
    EXPECT_GT(whiteRight, 100);
}

namespace {

// Art with what a picture must keep: a gradient, a part-transparent fill, a
// stroke with a join, and edges at every angle.
std::vector<Shape> stillArt(Color body) {
    Shape back = Shape::ellipse({0, 0}, {3.2f, 2.2f}, body);
    back.withGradient(Color::hex(0x203080));
    return {back, Shape::polygon({{-1.4f, 0}, {-2.3f, 0.9f}, {-2.1f, -0.9f}}, Color{1, 0.8f, 0.1f, 0.6f}),
            Shape::stroke({{-0.6f, 0.5f}, {0.2f, -0.3f}, {0.9f, 0.4f}}, 0.16f, Color::hex(0xffffff)),
            Shape::circle({0.9f, 0.3f}, 0.22f, Color::hex(0x101010))};
}

// Mean channel difference of two same-sized images. Software drawing puts a
// picture's edge pixels up to half a device pixel off its shapes' own, so
// single edge pixels may differ a lot; a picture misplaced by a pixel, in
// the wrong colour or missing moves the mean well past what is allowed here.
double difference(const RgbImage& a, const RgbImage& b) {
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 255;
    long sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(static_cast<int>(a.pixels[i]) - static_cast<int>(b.pixels[i]));
    return static_cast<double>(sum) / static_cast<double>(a.pixels.size());
}

// The same colour at world points well inside shapes, through a camera of
// ±5 units on a square image.
void expectSameInside(const RgbImage& a, const RgbImage& b, std::initializer_list<Vec2> points) {
    for (Vec2 w : points) {
        const float k = static_cast<float>(a.width) / 10;
        const int x = static_cast<int>(std::floor(static_cast<float>(a.width) / 2 + w.x * k));
        const int y = static_cast<int>(std::floor(static_cast<float>(a.height) / 2 - w.y * k));
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x)) * 3;
        for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(a.pixels[i + c], b.pixels[i + c], 3) << x << "," << y;
    }
}

}  // namespace

TEST_F(DrawTest, CachedArtLooksLikeItsShapesAndIsMadeOncePerSize) {
    camera();
    auto& art = shapes("Art", stillArt(kRed), {0.5f, 0.25f, 0});
    art.material().color = {1, 0.9f, 0.8f, 1};
    art.gameObject().transform().setLocalScale({1.5f, 1.5f, 1});
    const RgbImage asShapes = draw();
    art.cached = true;
    const RgbImage asPicture = draw();
    EXPECT_LT(difference(asShapes, asPicture), 0.3);
    // Body top and bottom (the gradient), the stroke, the eye and the tail.
    const std::initializer_list<Vec2> inside{{0.5f, 1.6f}, {0.5f, -0.95f}, {-1.0f, 0.25f}, {0.2f, 0.4f}, {1.85f, 0.7f}, {-2.35f, 0.25f}};
    expectSameInside(asShapes, asPicture, inside);
    const auto& pictures = display.drawer().pictures();
    EXPECT_EQ(pictures.made(), 1u);
    for (int i = 0; i < 5; ++i) draw();
    EXPECT_EQ(pictures.made(), 1u) << "an unchanged picture is copied, not drawn again";
    EXPECT_EQ(display.drawer().stats().pictures, 1);
    EXPECT_EQ(display.drawer().stats().triangles, 2);

    // New shapes: a new picture, in their colour.
    art.shapes = stillArt(kGreen);
    RgbImage green = draw();
    EXPECT_EQ(pictures.made(), 2u);
    EXPECT_GT(at(green, 0.5f, 0.9f).g, 150);

    // Scaled for a frame (a press animation): stretched, not made again; made
    // again once the scale holds.
    art.gameObject().transform().setLocalScale({1.6f, 1.6f, 1});
    draw();
    EXPECT_EQ(pictures.made(), 2u);
    art.gameObject().transform().setLocalScale({1.7f, 1.7f, 1});
    draw();
    EXPECT_EQ(pictures.made(), 2u);
    draw();
    EXPECT_EQ(pictures.made(), 3u);

    // A larger window: made at the new size, as sharp as the shapes there.
    display.resize(400, 400);
    art.cached = false;
    const RgbImage bigShapes = draw();
    art.cached = true;
    const RgbImage bigPicture = draw();
    EXPECT_LT(difference(bigShapes, bigPicture), 0.3);
    expectSameInside(bigShapes, bigPicture, inside);
}

TEST_F(DrawTest, CachedArtAndLabelsDrawRightWhenTheAtlasFillsUp) {
    camera(Color::hex(0x000000));
    // Six pictures of about 800 × 800 device pixels: the atlas holds four, so it
    // starts again within a frame. Each shows a band; the next one covers the rest.
    const Color colours[] = {kRed, kGreen, kBlue, Color::hex(0xffff00), Color::hex(0xff00ff), Color::hex(0x00ffff)};
    std::vector<ShapeRenderer*> all;
    for (int i = 0; i < 6; ++i) {
        all.push_back(&shapes("Big" + std::to_string(i), {Shape::roundedRect({10, 0}, {20, 20}, 1, colours[i])},
                              {-5 + 1.6f * static_cast<float>(i), 0, 0}));
        all.back()->sortingOrder = i;
    }
    GameObject& o = engine.create("Label");
    auto& label = o.add<TextLabel>();
    label.setText("42");
    label.characterSize = 2;
    label.material().color = Color::hex(0x000000);
    label.sortingOrder = 10;
    const RgbImage expected = draw();
    for (ShapeRenderer* r : all) r->cached = true;
    for (int frame = 0; frame < 3; ++frame) {
        const RgbImage got = draw();
        EXPECT_LT(difference(expected, got), 2.0) << "frame " << frame;
        // Every band in its own colour, the label over them.
        for (int i = 0; i < 6; ++i) {
            const float x = -5 + 1.6f * static_cast<float>(i) + 0.8f;
            expectSameInside(expected, got, {{x, 4}, {x, -4}});
        }
        int ink = 0, expectedInk = 0;
        for (int y = 80; y < 120; ++y)
            for (int x = 70; x < 130; ++x) {
                ink += pixel(got, x, y).r + pixel(got, x, y).g + pixel(got, x, y).b < 60;
                expectedInk += pixel(expected, x, y).r + pixel(expected, x, y).g + pixel(expected, x, y).b < 60;
            }
        EXPECT_GT(expectedInk, 50);
        EXPECT_NEAR(ink, expectedInk, expectedInk / 10) << "frame " << frame;
    }
    EXPECT_GT(display.drawer().pictures().made(), 6u) << "the atlas started again";
}
