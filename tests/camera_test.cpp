// Orthographic camera maths against the engine's screen.

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"

namespace {

using platform::Camera;
using platform::Rect;
using platform::Vec2;
using platform::Vec3;

// Checks the camera's mapping between screen pixels and world units, in both directions, on a bare
// engine with no scene loaded. The fixture gives a 540 by 960 screen and a camera at (1, 2, -10)
// with orthographicSize 5, which is half the visible height. The view therefore spans y from -3 to
// 7, and the expected numbers in the tests follow from that.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        log.setEcho(false);
        engine.screen().resize(540, 960);
        auto& o = engine.create("Main Camera");
        o.transform().setPosition({1, 2, -10});
        cam = &o.add<Camera>();
        cam->orthographicSize = 5;
    }
    platform::MemoryStore store;
    platform::Log log;
    // Declared after the store and the log because it is handed their addresses; members are
    // destroyed in reverse order, so both outlive it.
    platform::Engine engine{{&store, &log}};
    Camera* cam = nullptr;
};

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, FullScreenMapsCornersAndCentre) {
    EXPECT_EQ(cam->pixelRect(), (Rect{0, 0, 540, 960}));
    EXPECT_FLOAT_EQ(cam->aspect(), 540.0f / 960.0f);
    // Half the height times the aspect: 5 * 0.5625 = 2.8125 world units.
    float halfW = 5 * 540.0f / 960.0f;
    expectNear(cam->screenToWorldPoint({270, 480, 10}), {1, 2, 0});
    expectNear(cam->screenToWorldPoint({0, 0, 10}), {1 - halfW, -3, 0});       // bottom-left
    expectNear(cam->screenToWorldPoint({540, 960, 10}), {1 + halfW, 7, 0});    // top-right
    // Depth counts from the camera, so world z 5 seen from z -10 gives 15.
    expectNear(cam->worldToScreenPoint({1, 7, 5}), {270, 960, 15});
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    for (Rect r : {Rect{0, 0, 1, 1}, Rect{0.5f, 0, 0.5f, 1}, Rect{0.1f, 0.2f, 0.3f, 0.4f}}) {
        cam->rect = r;
        // The last point lies outside the screen: the mapping must extend past the edges without
        // clamping.
        for (Vec3 p : {Vec3{0, 0, 1}, Vec3{123, 456, 10}, Vec3{539, 17, 0.3f}, Vec3{-40, 1200, 2}}) {
            SCOPED_TRACE(testing::Message() << r.x << "," << r.y << "," << r.w << "," << r.h << " @ " << p.x << ","
                                            << p.y);
            expectNear(cam->worldToScreenPoint(cam->screenToWorldPoint(p)), p, 2e-3f);
        }
    }
}

TEST_F(CameraTest, ViewportRectChangesTheMapping) {
    cam->rect = {0.5f, 0, 0.5f, 1};  // right half of the screen
    EXPECT_EQ(cam->pixelRect(), (Rect{270, 0, 270, 960}));
    EXPECT_FLOAT_EQ(cam->aspect(), 270.0f / 960.0f);
    // The camera's centre is now at the middle of the right half.
    expectNear(cam->screenToWorldPoint({405, 480, 10}), {1, 2, 0});
    expectNear(cam->worldToScreenPoint({1, 2, 0}), {405, 480, 10});
    float halfW = 5 * 270.0f / 960.0f;
    expectNear(cam->screenToWorldPoint({270, 0, 0}), {1 - halfW, -3, -10});

    // The left edge is 0.75 * 540 = 405; a width of 270 would reach 675, so it is cut at 540,
    // leaving 135.
    cam->rect = {0.75f, 0, 0.5f, 1};  // hangs off the right edge: only the visible part counts
    EXPECT_EQ(cam->pixelRect(), (Rect{405, 0, 135, 960}));
}

TEST_F(CameraTest, RayStartsAtNearClipAndLooksAlongDepth) {
    cam->nearClip = 0.3f;
    auto ray = cam->screenPointToRay(Vec2{100, 700});
    Vec3 onScreen = cam->screenToWorldPoint({100, 700, 0});
    expectNear(ray.origin, {onScreen.x, onScreen.y, -10 + 0.3f});
    EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
}

TEST_F(CameraTest, FollowsItsObject) {
    // No frame runs between the move and the query, so the camera must use the object's current
    // position.
    cam->gameObject().transform().setPosition({-4, 0, -10});
    expectNear(cam->screenToWorldPoint({270, 480, 10}), {-4, 0, 0});
}

}  // namespace
