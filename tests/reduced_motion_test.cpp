// Reduced motion: themes change at once and trail bubbles are not drawn, yet
// the simulation is the very same, so recordings and the board's checks hold.

#include <vector>

#include "app/session.hpp"
#include "foundation/configuration.hpp"
#include "platform/engine/digest.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "round/menjanje_pozadine_kamere.hpp"
#include "scenes/palettes.hpp"
#include "tests/game_fixture.hpp"

namespace {

using namespace zorvel;
using platform::Color;
namespace palettes = scenes::palettes;

class ReducedMotionTest : public testing_game::GameTest {
protected:
    void reduce(bool on) { ASSERT_TRUE(engine().app().setOption(config::reducedMotion, on)); }
    Color background() { return engine().find("Main Camera")->get<platform::Camera>()->backgroundColor; }
    Color piece(std::string_view name) { return engine().find(name)->get<platform::Renderer>()->material().color; }
    std::vector<platform::GameObject*> bubbles() {
        std::vector<platform::GameObject*> out;
        engine().forEachObject([&](platform::GameObject& o) {
            if (o.name().find("(Clone)") != std::string::npos && o.name().rfind("Mehuric", 0) == 0) out.push_back(&o);
        });
        return out;
    }
};

TEST_F(ReducedMotionTest, ThemeChangesAtOnceWhileTheBlendClockRunsAsEver) {
    reduce(true);
    send("Main Camera", msg::PromeniBojuPozadine, 0);  // (1, 2)
    frames(1);
    EXPECT_EQ(background(), palettes::background()[2]);
    EXPECT_EQ(piece("preprekaL4"), palettes::obstacles()[2]);
    EXPECT_EQ(piece("gore"), palettes::obstacles()[2]);
    wait(0.5);
    EXPECT_TRUE(menjanjePozadineKamere::menjanjebojePrepreka) << "the blend's own state is untouched";
    EXPECT_EQ(background(), palettes::background()[2]);
    wait(0.6);
    EXPECT_FALSE(menjanjePozadineKamere::menjanjebojePrepreka);

    reduce(false);  // turned off mid-round: blends come back at the next step
    send("Main Camera", msg::PromeniBojuPozadine, 0);  // (2, 3)
    frames(1);
    EXPECT_EQ(background(), palettes::background()[2]);
    wait(0.5);
    EXPECT_NE(background(), palettes::background()[2]);
    EXPECT_NE(background(), palettes::background()[3]);
}

TEST_F(ReducedMotionTest, TrailBubblesStillExistButAreNotDrawn) {
    for (bool on : {false, true}) {
        launch();
        reduce(on);
        startRound();  // the first trail is made at once
        const auto made = bubbles();
        ASSERT_FALSE(made.empty()) << on;
        for (auto* b : made) {
            EXPECT_EQ(b->get<platform::Renderer>()->enabled(), !on) << b->name();
            EXPECT_NE(b->get<platform::Rigidbody>(), nullptr) << "still a body for physics";
        }
    }
}

// The same seeded round with taps through several theme steps, with and
// without the option: the same physics at the end and the same score.
TEST(ReducedMotionRound, SeededRoundHasTheSameDigestAndOutcomeEitherWay) {
    auto play = [](bool reduced, std::uint64_t& digest, int& score) {
        app::SessionConfig c;
        c.seed = 7;
        c.echoLog = false;
        app::GameSession s(c);
        auto& e = s.engine();
        ASSERT_TRUE(e.app().setOption(config::reducedMotion, reduced));
        e.frame(1.0 / 60);
        e.frame(1.0 / 60);
        e.send(e.find(names::SveRibe), msg::PodesiPrviPut);
        auto& fish = *e.find(names::SveRibe)->get<KontrolaRibe>();
        fish.progress = 4;  // the next wall steps the theme
        for (long f = 1; f <= 900; ++f) {
            platform::InputFrame in;
            if (f % 22 == 0) {
                in.pointerPressed = true;
                in.pointerPosition = platform::Vec2{100, 100};
            }
            if (f % 22 == 2) in.pointerReleased = true;
            e.frame(1.0 / 60, in);
        }
        digest = platform::physicsDigest(e);
        score = fish.progress;
    };
    std::uint64_t plain = 0, reduced = 0;
    int plainScore = -1, reducedScore = -2;
    play(false, plain, plainScore);
    play(true, reduced, reducedScore);
    EXPECT_GT(plainScore, 4) << "the round reached a wall, so a theme step happened";
    EXPECT_EQ(reduced, plain);
    EXPECT_EQ(reducedScore, plainScore);
}

}  // namespace
