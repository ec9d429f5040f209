// In a real window (a private Xvfb, the GL renderer players get): frames that
// copy the still back of the scene from its cached layer come out pixel for
// pixel as a full drawing of the same scene.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/session.hpp"
#include "foundation/names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/sdl/scene_drawer.hpp"
#include "platform/sdl/sdl_display.hpp"
#include "tests/xvfb_server.hpp"

using namespace platform;

namespace {

class LayerCacheWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "needs Xvfb";
        x_ = std::make_unique<testing_window::Xvfb>();
        ASSERT_FALSE(x_->display().empty()) << "Xvfb did not start";
        setenv("DISPLAY", x_->display().c_str(), 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        app::SessionConfig c;
        c.echoLog = false;
        session_ = std::make_unique<app::GameSession>(c);
        display_ = std::make_unique<SdlDisplay>(WindowDisplayOptions{}, session_->log());
        engine().setDisplay(display_.get());
    }
    void TearDown() override {
        if (session_) engine().setDisplay(nullptr);
        display_.reset();
        session_.reset();
        if (x_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Engine& engine() { return session_->engine(); }

    // Plays frames; in each that took part of its picture from the layer, the
    // picture (still unpresented) against a full drawing by a drawer without one.
    int compareFrames(int n) {
        SceneDrawer full(display_->renderer(), session_->log());
        int compared = 0;
        for (int i = 0; i < n; ++i) {
            engine().frame(1.0 / 60.0);
            if (display_->drawer().stats().fromLayer > 0 && display_->drawer().stats().unchanged == 0) {
                const RgbImage cached = readRendererPixels(display_->renderer(), session_->log());
                full.draw(engine());
                const RgbImage drawn = readRendererPixels(display_->renderer(), session_->log());
                EXPECT_EQ(cached.pixels, drawn.pixels) << "frame " << engine().time().frameCount();
                ++compared;
            }
            display_->present();
        }
        return compared;
    }

    std::unique_ptr<testing_window::Xvfb> x_;
    std::unique_ptr<app::GameSession> session_;
    std::unique_ptr<SdlDisplay> display_;
};

}  // namespace

TEST_F(LayerCacheWindow, MenuAndRoundFramesFromTheLayerMatchAFullDrawing) {
    EXPECT_GT(compareFrames(40), 10) << "the menu's still back never came from the layer";
    engine().send(engine().find(zorvel::names::SveRibe), zorvel::msg::PodesiPrviPut);
    EXPECT_GT(compareFrames(90), 10) << "the round's still back never came from the layer";
    // The water changes colour, as every fifth point does: the layer is drawn anew.
    const int made = display_->drawer().stats().layersMade;
    Obj cam = engine().find("Main Camera");
    ASSERT_TRUE(cam && cam->get<Camera>());
    cam->get<Camera>()->backgroundColor = Color::hex(0x803040);
    EXPECT_GT(compareFrames(30), 10);
    EXPECT_GT(display_->drawer().stats().layersMade, made);
}
