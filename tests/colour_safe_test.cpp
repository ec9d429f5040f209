// The colour-safe option in play: the water and the pieces take the safe set
// at once when it is turned on or off, blends walk that set, a round loaded
// with it on starts there; and the simulation never notices: recordings made
// either way are the same frame by frame, and the board accepts a round flown
// with it on.

#include <string>
#include <utility>

#include "app/hands.hpp"
#include "app/replay.hpp"
#include "app/round_check.hpp"
#include "app/session.hpp"
#include "foundation/configuration.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "round/menjanje_pozadine_kamere.hpp"
#include "pilot/pilot.hpp"
#include "scenes/palettes.hpp"
#include "scenes/pilot_geometry.hpp"
#include "tests/game_fixture.hpp"

namespace {

using namespace zorvel;
using platform::Color;
namespace palettes = scenes::palettes;

class ColourSafeTest : public testing_game::GameTest {
protected:
    void colourSafe(bool on) { ASSERT_TRUE(engine().app().setOption(config::colourSafe, on)); }
    platform::GameObject& cameraObject() { return *engine().find("Main Camera"); }
    Color background() { return cameraObject().get<platform::Camera>()->backgroundColor; }
    menjanjePozadineKamere& changer() { return *cameraObject().get<menjanjePozadineKamere>(); }
    void step() { send("Main Camera", msg::PromeniBojuPozadine, 0); }

    // Every piece's colour equals `c`; the names of those that differ otherwise.
    std::string piecesNotIn(Color c) {
        std::string wrong;
        int seen = 0;
        for (auto tag : {"prepreka", "gore", "dole", "ostaleprepreke"})
            for (auto& o : engine().findAllWithTag(tag)) {
                ++seen;
                if (!(o->get<platform::Renderer>()->material().color == c)) wrong += o->name() + " ";
            }
        return seen == 24 ? wrong : "only " + std::to_string(seen) + " pieces found";
    }
};

TEST_F(ColourSafeTest, TurningItOnOrOffRepaintsAtOnceAndBlendsWalkTheChosenSet) {
    EXPECT_EQ(background(), palettes::background()[0]);
    EXPECT_EQ(piecesNotIn(palettes::obstacles()[0]), "");

    colourSafe(true);
    frames(1);
    EXPECT_EQ(background(), palettes::safeBackground()[0]) << "before any step: the round's first entry";
    EXPECT_EQ(piecesNotIn(palettes::safeObstacles()[0]), "");

    step();  // (1, 2)
    frames(1);
    EXPECT_EQ(background(), palettes::safeBackground()[1]) << "the blend opens on its \"from\" entry";
    wait(1.1);
    EXPECT_EQ(background(), palettes::safeBackground()[2]);
    EXPECT_EQ(piecesNotIn(palettes::safeObstacles()[2]), "");

    colourSafe(false);
    frames(1);
    EXPECT_EQ(background(), palettes::background()[2]) << "the entry on show, from the normal set";
    EXPECT_EQ(piecesNotIn(palettes::obstacles()[2]), "");

    // Turned on mid-blend: the blend goes on from where it is, in the safe set.
    step();  // (2, 3)
    wait(0.5);
    colourSafe(true);
    const float t = changer().t;
    frames(1);
    const Color mid = platform::lerp(palettes::safeBackground()[2], palettes::safeBackground()[3], t);
    EXPECT_NEAR(background().r, mid.r, 1e-6);
    EXPECT_NEAR(background().g, mid.g, 1e-6);
    EXPECT_NEAR(background().b, mid.b, 1e-6);
    wait(0.6);
    EXPECT_FALSE(changer().promeniBoju);
    EXPECT_EQ(background(), palettes::safeBackground()[3]);
    EXPECT_EQ(piecesNotIn(palettes::safeObstacles()[3]), "");

    // With reduced motion as well, the step lands on the safe entry at once.
    ASSERT_TRUE(engine().app().setOption(config::reducedMotion, true));
    step();  // (3, 4)
    frames(1);
    EXPECT_EQ(background(), palettes::safeBackground()[4]);
    EXPECT_EQ(piecesNotIn(palettes::safeObstacles()[4]), "");
}

TEST_F(ColourSafeTest, RoundLoadedWithItOnStartsOnTheSafeSetBeforeItsFirstFrame) {
    colourSafe(true);
    engine().loadScene(zorvel::scene::glavna);
    engine().applyPendingLoad();
    EXPECT_EQ(background(), palettes::safeBackground()[0]);
    EXPECT_EQ(piecesNotIn(palettes::safeObstacles()[0]), "");
    frames(2);
    EXPECT_EQ(background(), palettes::safeBackground()[0]);
}

// The scene gives both changers every entry; one it left short is not read
// past its end: the normal set is drawn instead.
TEST_F(ColourSafeTest, SafePaletteLeftShortByTheSceneFallsBackToTheNormalSet) {
    changer().bojaBezbedna.resize(3);
    colourSafe(true);
    frames(1);
    step();
    step();
    step();  // (3, 4): past the short palette's end
    wait(1.1);
    EXPECT_EQ(background(), palettes::background()[4]);
    EXPECT_EQ(piecesNotIn(palettes::safeObstacles()[4]), "") << "the pieces' own safe set is whole";
}

// A seeded round flown by the pilot through several theme steps, recorded
// with the option off and on: the same inputs and the same physics in every
// frame; and the colour-safe recording replays in a session with the
// defaults, as the board's checks run it.
// The round starts by its message, outside the recording, alike in every run.
void startRound(app::GameSession& s) {
    auto& e = s.engine();
    e.loadScene(zorvel::scene::glavna);
    e.applyPendingLoad();
    e.frame(1.0 / 60);
    e.frame(1.0 / 60);
    e.send(e.find(names::SveRibe), msg::PodesiPrviPut);
}

app::SessionConfig seeded() {
    app::SessionConfig c;
    c.seed = 11;
    c.echoLog = false;
    return c;
}

// A seeded round flown by the pilot through several theme steps, recorded
// with the option off and on: the same inputs and the same physics in every
// frame; and the colour-safe recording replays in a session with the
// defaults, as the board's checks run it.
TEST(ColourSafeRound, RecordingsAreTheSameEitherWayAndReplayWithTheDefaults) {
    auto record = [](bool safe) {
        const app::SessionConfig c = seeded();
        app::GameSession s(c);
        auto& e = s.engine();
        EXPECT_TRUE(e.app().setOption(config::colourSafe, safe));
        startRound(s);
        app::FrameRecorder rec(c.seed, c.screenWidth, c.screenHeight, 60);
        e.setFrameObserver(&rec);
        Pilot pilot(scenes::pilotGeometry());
        for (int f = 1; f <= 1500; ++f) {
            platform::InputFrame in;
            if (pilot.decide(e)) {
                in.pointerPressed = true;
                in.pointerPosition = platform::Vec2{270, 480};
            }
            e.frame(1.0 / 60, in);
        }
        e.setFrameObserver(nullptr);
        const int score = e.find(names::SveRibe)->get<KontrolaRibe>()->progress;
        return std::pair{rec.recording(), score};
    };
    const auto [plain, plainScore] = record(false);
    const auto [safe, safeScore] = record(true);
    ASSERT_GE(safeScore, 10) << "the pilot flew through at least two theme steps";
    EXPECT_EQ(safeScore, plainScore);
    EXPECT_EQ(safe.digests, plain.digests);
    EXPECT_EQ(safe.inputs.size(), plain.inputs.size());

    app::GameSession replay(seeded());
    app::restoreStore(safe, replay.store());
    startRound(replay);
    const app::ReplayOutcome played = app::playRecordedFrames(safe, replay);
    EXPECT_EQ(played.frames, 1500);
    EXPECT_EQ(played.divergedAt, 0);
}

// A round flown from the menu by the pilot with the option on, to its end:
// the board's check, which flies it again with the defaults, accepts it.
TEST(ColourSafeRound, BoardAcceptsARoundFlownWithTheOptionOn) {
    app::SessionConfig c = seeded();
    c.loadingScreen = true;
    app::GameSession s(c);
    platform::Engine& e = s.engine();
    ASSERT_TRUE(e.app().setOption(config::colourSafe, true));
    app::Hands hands(e, 60);
    ASSERT_TRUE(hands.until([&] { return hands.clickable("NastaviDugme"); }, 30));
    hands.click("NastaviDugme");
    ASSERT_TRUE(hands.until([&] { return hands.clickable("StartDugme"); }, 10));
    hands.idle(0.3);
    Pilot pilot(scenes::pilotGeometry());
    ASSERT_TRUE(hands.startRound([&] { return pilot.flying(e); }));
    hands.flyUntil([&] { return pilot.decide(e); }, []() -> bool { return KontrolaRibe::KrajIgre; }, 60 * 600);
    ASSERT_TRUE(KontrolaRibe::KrajIgre) << "the pilot's round ended";
    const int score = e.find(names::SveRibe)->get<KontrolaRibe>()->progress;
    ASSERT_GE(score, 5) << "a theme step happened";
    const platform::Recording flown = s.rounds().current();
    const app::CheckResult check = app::checkRound(flown, score, {});
    EXPECT_EQ(check.verdict, app::Verdict::Accepted) << check.detail;
    EXPECT_EQ(check.score, score);

    hands.idle(1.1);  // any blend under way has ended
    EXPECT_EQ(e.find("Main Camera")->get<platform::Camera>()->backgroundColor,
              palettes::safeBackground()[static_cast<std::size_t>(menjanjePozadineKamere::brojac1.get())])
        << "the round was drawn in the safe set";
}

}  // namespace
