// The pause: the engine's hold (game time, physics and behaviours stop, real
// time goes on), the focus loss that holds it, and the game's pause in play
// with its overlay and Resume button, recorded and replayed.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/replay.hpp"
#include "app/runner.hpp"
#include "menus/fokus_menija.hpp"
#include "menus/pauza_igre.hpp"
#include "platform/hosts/host_screen.hpp"
#include "platform/input/pad_keys.hpp"
#include "platform/render/camera.hpp"
#include "platform/engine/digest.hpp"
#include "tests/engine_fixture.hpp"
#include "tests/game_fixture.hpp"

namespace {

using namespace platform;

// Counts what the engine calls on it, so a test can tell which kinds of work go on while the game
// is held: update() in game frames, pausedUpdate() in held ones, and waits for a sequence timed in
// game time.
class Counter : public Script<Counter> {
public:
    static constexpr const char* kClass = "Counter";
    // Belongs to the test. onApplicationPause writes through it without a null check, so it must
    // be set before the first pause reaches this object.
    std::vector<std::string>* events = nullptr;
    int updates = 0, paused = 0, waits = 0;
    void start() override { startSequence(every()); }
    void update() override { ++updates; }
    void pausedUpdate() override { ++paused; }
    void onApplicationPause(bool p) override { events->push_back(p ? "pause" : "resume"); }
    Sequence every() {
        // The loop has no end of its own; one pass takes 0.1 s of game time, so 0.5 s of play adds
        // 5 to waits.
        for (;;) {
            co_await Wait{0.1};
            ++waits;
        }
    }
};

InputFrame keys(std::vector<std::string> k) {
    InputFrame f;
    f.keysDown = std::move(k);
    return f;
}

class EnginePause : public testing_engine::EngineTest {
protected:
    std::vector<std::string> events;
    Counter* c = nullptr;
    // The pointer to events goes in before the first frame. That frame lets start() run, so the
    // sequence is already waiting when a test takes its counts; it also adds one frame to the real
    // time the tests work out.
    EnginePause() {
        c = &engine.create("c").add<Counter>();
        c->events = &events;
        frames(1);
    }
};

TEST_F(EnginePause, AHeldGameKeepsOnlyRealTimeAndPausedUpdates) {
    GameObject& ball = engine.create("ball");
    ball.add<SphereCollider>();
    auto& body = ball.add<Rigidbody>();
    frames(30);
    const double t = engine.time().time();
    const Vec3 at = ball.transform().position();
    const int updates = c->updates, waits = c->waits;
    engine.holdGame(Engine::Hold::Player, true);
    // Two holders at once: the game has to stay held until both let go, which releasing Player
    // alone checks further down.
    engine.holdGame(Engine::Hold::Host, true);
    frames(60);
    EXPECT_DOUBLE_EQ(engine.time().time(), t);
    EXPECT_EQ(engine.time().deltaTime(), 0.0f);
    // One frame from the constructor, 30 of free fall and 60 held make 91, at 1/60 s each; real
    // time counts held frames like the others.
    EXPECT_NEAR(engine.time().realtimeSinceStartup(), 91.0 / 60, 1e-9);
    EXPECT_EQ(ball.transform().position().y, at.y) << "no physics step";
    EXPECT_EQ(c->updates, updates);
    EXPECT_EQ(c->waits, waits) << "timed sequences wait on game time";
    EXPECT_EQ(c->paused, 60);
    EXPECT_TRUE(events.empty()) << "holding the game is not the app's pause";

    engine.holdGame(Engine::Hold::Player, false);
    // Five more held frames, which is why paused ends at 65 and not at 60.
    frames(5);
    EXPECT_TRUE(engine.gameHeld()) << "the host still holds it";
    engine.holdGame(Engine::Hold::Host, false);
    frames(30);
    // 30 frames of 1/60 s are 0.5 s. The 65 held frames, over a second of real time, are not made
    // up afterwards.
    EXPECT_NEAR(engine.time().time(), t + 0.5, 1e-9) << "game time goes on from where it stood, without a jump";
    EXPECT_LT(ball.transform().position().y, at.y);
    EXPECT_LT(body.velocity().y, 0.0f);
    EXPECT_EQ(c->updates, updates + 30);
    EXPECT_EQ(c->paused, 65);
    EXPECT_EQ(c->waits, waits + 5);
}

// Focus changes reach the engine as key names in the input frame. Losing focus calls the app's
// pause hook and takes the Player hold; gaining it calls the resume hook alone, so the hold stays
// until holdGame releases it.
TEST_F(EnginePause, AFocusLossHoldsTheGameUntilThePlayerReleasesIt) {
    engine.frame(1.0 / 60, keys({"FocusLost"}));
    EXPECT_TRUE(engine.gameHeldBy(Engine::Hold::Player));
    engine.frame(1.0 / 60, keys({"FocusLost"}));  // a repeat calls no hook
    engine.frame(1.0 / 60, keys({"FocusGained"}));
    frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_TRUE(engine.gameHeld()) << "back in focus, the game waits for the player";
    engine.holdGame(Engine::Hold::Player, false);
    const int updates = c->updates;
    frames(2);
    EXPECT_EQ(c->updates, updates + 2);
}

// The real game, headless.
class PauseInPlay : public testing_game::GameTest {
protected:
    zorvel::PauzaIgre& pauza() { return *engine().find("Pauza")->get<zorvel::PauzaIgre>(); }
    // One frame with the key in keysDown; nothing is sent for letting it go.
    void press(std::string key) { frames(1, keys({std::move(key)})); }
    // A round flown half a second, nothing in its way and no fall, so a pause finds it in the air.
    void roundUnderWay() {
        startRound();
        withoutObstacles();
        // With no fall the height says little about whether the round moves, so the tests that
        // resume look at x instead.
        withoutGravity();
        wait(0.5);
    }
    // Press and release come in two frames at the same point, because Resume acts only when both
    // land on the button.
    void clickAt(float x, float y) {
        InputFrame p;
        p.pointerPressed = true;
        p.pointerPosition = Vec2{x, y};
        frames(1, p);
        InputFrame r;
        r.pointerReleased = true;
        r.pointerPosition = Vec2{x, y};
        frames(1, r);
    }
};

TEST_F(PauseInPlay, StartOnAPadPausesARoundWithItsOverlayAndResumeGoesOn) {
    press(padKey(0, "start"));
    EXPECT_FALSE(engine().gameHeld()) << "Start at the main menu pauses nothing";
    roundUnderWay();
    press(padKey(1, "start"));
    ASSERT_TRUE(engine().gameHeld());
    // The hold is there in the very frame of the key press, but the overlay is looked for one
    // frame later. On resume both are checked gone right after the frame that released the game.
    frames(1);
    EXPECT_TRUE(pauza().prikazana());
    const Vec3 at = fishPosition();
    const double t = engine().time().time();
    tap(40, 60);  // beside the button, which sits mid-screen: no flap, no resume
    frames(60);
    EXPECT_EQ(fishPosition().y, at.y);
    EXPECT_DOUBLE_EQ(engine().time().time(), t);
    EXPECT_TRUE(engine().gameHeld());

    // Press on the button, slide off and lift: no resume.
    InputFrame p;
    p.pointerPressed = true;
    p.pointerPosition = Vec2{270, 480};
    frames(1, p);
    InputFrame r;
    r.pointerReleased = true;
    r.pointerPosition = Vec2{40, 900};
    frames(1, r);
    EXPECT_TRUE(engine().gameHeld());

    clickAt(270, 480);
    EXPECT_FALSE(engine().gameHeld());
    EXPECT_FALSE(pauza().prikazana());
    // This wait counts held frames by their real time, so it would end even if the game were still
    // held; the change in x is what shows that the round moves.
    wait(0.3);
    EXPECT_NE(fishPosition().x, at.x) << "the round flies on";
    EXPECT_FALSE(zorvel::KontrolaRibe::KrajIgre);
}

// The keyboard's pause key does what Start does: pauses a round being flown, and resumes it.
TEST_F(PauseInPlay, ThePKeyPausesARoundAndResumesIt) {
    press("P");
    EXPECT_FALSE(engine().gameHeld()) << "P at the main menu pauses nothing";
    roundUnderWay();
    press("P");
    ASSERT_TRUE(engine().gameHeld());
    frames(1);
    EXPECT_TRUE(pauza().prikazana());
    const double t = engine().time().time();
    const Vec3 at = fishPosition();
    frames(30);
    EXPECT_DOUBLE_EQ(engine().time().time(), t);
    EXPECT_EQ(fishPosition().x, at.x);
    press("P");
    EXPECT_FALSE(engine().gameHeld());
    EXPECT_FALSE(pauza().prikazana());
    wait(0.3);
    EXPECT_NE(fishPosition().x, at.x) << "the round flies on";
}

// Bounds of a shape, in its own coordinates.
Rect boundsOf(const Shape& sh) {
    // A shape comes either as a list of points or, with none, as a centre and a size. The second
    // is turned into two opposite corners, so the loop below serves both.
    std::vector<Vec2> pts = sh.points;
    if (pts.empty()) pts = {sh.center - sh.size * 0.5f, sh.center + sh.size * 0.5f};
    Vec2 lo = pts.front(), hi = pts.front();
    // The box grows point by point. A centre of (10, 20) with size (4, 6) gives the corners (8,
    // 17) and (12, 23), hence {8, 17, 4, 6}.
    for (Vec2 p : pts) lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A paused round still shows its score: nothing the overlay draws over the veil
// (the paused sign, the button) covers the number's backdrop.
TEST_F(PauseInPlay, TheOverlayLeavesTheRoundsScoreInSight) {
    roundUnderWay();
    press("P");
    frames(1);
    ASSERT_TRUE(pauza().prikazana());
    GameObject& backdrop = *engine().find("pozadinaSkora");
    ASSERT_TRUE(backdrop.activeInHierarchy());
    const Camera& cam = *engine().find("Main Camera")->get<Camera>();
    const float sh = static_cast<float>(engine().screen().height());
    // Takes a point from the backdrop's own space to the world, to the camera's screen and then to
    // the view the overlay is laid out in, so both can be compared. The screen's y runs up and the
    // view's down, hence sh - s.y: on a screen 960 high, 900 becomes 60.
    auto inView = [&](Vec2 local) {
        const Vec3 w = backdrop.transform().transformPoint({local.x, local.y, 0});
        const Vec3 s = cam.worldToScreenPoint(w);
        return HostScreen::toView(engine(), Rect{}, {s.x, sh - s.y});
    };
    const Rect local = boundsOf(backdrop.get<ShapeRenderer>()->shapes.front());
    const Vec2 a = inView({local.x, local.y}), b = inView({local.x + local.w, local.y + local.h});
    // Turning y over swaps which corner is the upper one, so the rectangle is rebuilt from the
    // smaller coordinates and absolute differences; taking a as its origin would give a negative
    // height.
    const Rect score{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    // Guards the test itself: a backdrop squeezed to a sliver would be easy to miss.
    ASSERT_GT(score.h, 1.0f);

    for (bool ring : {false, true}) {
        const Panel drawn = zorvel::PauzaIgre::izgled(HostScreen::viewWidth(engine(), Rect{}), false, ring);
        // Without a second shape the loop below would run zero times and the test would pass
        // having checked nothing.
        ASSERT_GT(drawn.shapes.size(), 1u);
        for (std::size_t i = 1; i < drawn.shapes.size(); ++i) {  // the first is the veil over everything
            const Rect r = boundsOf(drawn.shapes[i]);
            // Two boxes are apart if, on either axis, one ends before the other begins; edges that
            // just touch count as apart.
            const bool apart = r.x + r.w <= score.x || score.x + score.w <= r.x || r.y + r.h <= score.y || score.y + score.h <= r.y;
            EXPECT_TRUE(apart) << "shape " << i << (ring ? " (with the ring)" : "") << " at y " << r.y << ".." << r.y + r.h
                               << " covers the score at y " << score.y << ".." << score.y + score.h;
        }
    }
}

// Paused from a key or a pad, Resume wears the menus' focus ring (where
// Enter or A acts); a touch hides it, a key brings it back; `focus` names it.
TEST_F(PauseInPlay, ResumeWearsTheFocusRingOnceAKeyOrAPadIsUsed) {
    auto& fokus = *engine().find("Fokus")->get<zorvel::FokusMenija>();
    const float w = HostScreen::viewWidth(engine(), Rect{});
    EXPECT_EQ(zorvel::PauzaIgre::izgled(w, false, true).shapes.size(), zorvel::PauzaIgre::izgled(w, false).shapes.size() + 2)
        << "the ring is drawn round the button";
    roundUnderWay();
    press("P");
    frames(1);
    ASSERT_TRUE(pauza().prikazana());
    EXPECT_TRUE(pauza().prsten()) << "paused from the keyboard";
    // The description is compared whole, so a change in its key order or spacing fails here too.
    EXPECT_EQ(fokus.opis(), R"({"focus":{"screen":"pauza","order":["Nastavi"],"focused":"Nastavi","ring":true}})");
    tap(40, 60);  // beside the button
    EXPECT_FALSE(pauza().prsten()) << "a touch hides the ring";
    EXPECT_TRUE(engine().gameHeld());
    press("Tab");
    EXPECT_TRUE(pauza().prsten()) << "a key shows it again";
    press("Return");
    EXPECT_FALSE(engine().gameHeld());
    EXPECT_NE(fokus.opis().find(R"("screen":"")"), std::string::npos) << fokus.opis();

    // A second pause in the same session, this time not from a key of the player's: the ring shown
    // in the first pause must not carry over.
    press("FocusLost");
    frames(1);
    press("FocusGained");
    ASSERT_TRUE(pauza().prikazana());
    EXPECT_FALSE(pauza().prsten()) << "a focus loss pauses without a ring until a key is used";
    press(padKey(0, "dpdown"));
    EXPECT_TRUE(pauza().prsten());
}

// All passes share one session and start no round. Each takes the hold by a focus loss and ends it
// with its key, so a key that fails to resume also spoils the passes after it.
TEST_F(PauseInPlay, EachResumeKeyEndsAFocusLossPause) {
    for (const std::string& key :
         {padKey(0, "start"), padKey(1, "a"), std::string("P"), std::string("Return"), std::string("Space")}) {
        press("FocusLost");
        frames(1);
        EXPECT_TRUE(pauza().prikazana()) << key << ": a focus loss pauses at the menu too";
        press("FocusGained");
        EXPECT_TRUE(engine().gameHeld()) << key;
        press(key);
        EXPECT_FALSE(engine().gameHeld()) << key;
        EXPECT_FALSE(pauza().prikazana()) << key;
    }
}

// A round with two pauses, recorded and replayed: the same state at every frame.
TEST(PauseReplay, ARoundWithPausesReplaysFrameByFrame) {
    // One function plays both runs, so they share seed, set-up and frame count. With from null the
    // input is the script below at a fixed step; otherwise input and step both come from the
    // recording.
    auto play = [](platform::FrameObserver* observer, const platform::Recording* from, std::uint64_t& digest) {
        app::SessionConfig c;
        c.seed = 3;
        c.echoLog = false;
        app::GameSession s(c);
        auto& e = s.engine();
        e.frame(1.0 / 60);
        e.frame(1.0 / 60);
        e.send(e.find(zorvel::names::SveRibe), zorvel::msg::PodesiPrviPut);
        // Set after the two launch frames and the start message, so these are not in the recording
        // and must be repeated alike in each run.
        e.setFrameObserver(observer);
        for (long f = 1; f <= 600; ++f) {
            InputFrame in;
            if (from) {
                in = from->inputOf(f);
            } else {
                // These presses go on through the pauses: those at frames 125 and 150 fall in the
                // first, those at 325, 350 and 375 in the second.
                if (f % 25 == 0) {
                    in.pointerPressed = true;
                    in.pointerPosition = Vec2{100, 100};
                }
                if (f == 26) in.pointerReleased = true;
                // The first pause runs from frame 100 to 160. The second starts at 300 with the
                // focus loss; the focus gained at 320 does not end it, Return at 400 does.
                if (f == 100) in.keysDown = {padKey(0, "start")};
                if (f == 160) in.keysDown = {padKey(0, "a")};
                if (f == 300) in.keysDown = {"FocusLost"};
                if (f == 320) in.keysDown = {"FocusGained"};
                if (f == 400) in.keysDown = {"Return"};
            }
            e.frame(from ? from->stepOf(f) : 1.0 / 60, in);
        }
        e.setFrameObserver(nullptr);
        digest = platform::physicsDigest(e);
    };
    app::FrameRecorder rec(3, 540, 960, 60);
    std::uint64_t recorded = 0, replayed = 0;
    play(&rec, nullptr, recorded);
    // The recording goes through its text form and back, so the replay also shows that writing and
    // reading keep what it needs.
    std::stringstream text;
    rec.recording().write(text);
    std::string error;
    auto back = platform::Recording::read(text, error);
    ASSERT_TRUE(back) << error;
    app::ReplayCheck check(*back);
    play(&check, &*back, replayed);
    // Frames count from 1, so 0 stands for no frame that differed. The digests then compare the
    // state the two runs ended in.
    EXPECT_EQ(check.divergedAt(), 0);
    EXPECT_EQ(replayed, recorded);
}

}  // namespace

namespace {

// The runner's `pad` command, and `wait` under a pause (real time counts then).
TEST(PauseScript, PadStartPausesAScriptedRoundAndWaitStillEnds) {
    app::SessionConfig c;
    c.echoLog = false;
    // The first dump comes just after the pause, the second after a wait that real time has to
    // end, the third after a wait in game time once resumed.
    std::istringstream in(
        "frames 2\nsend SveRibe PodesiPrviPut\nwait 0.2\npad 0 start\nframes 1\ndump\nwait 1\ndump\n"
        "pad 0 a\nwait 0.5\ndump\n");
    std::ostringstream out;
    app::ScriptRunner runner(c, in, out, true);
    ASSERT_EQ(runner.runHeadless(60), 0) << runner.error();
    std::vector<nlohmann::json> d;
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) d.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(d.size(), 3u);
    EXPECT_DOUBLE_EQ(d[1]["time"].get<double>(), d[0]["time"].get<double>()) << "paused";
    // A wait ends on a whole frame, so the slack of 0.02 s is a little more than one frame of 1/60
    // s.
    EXPECT_NEAR(d[1]["realtime"].get<double>() - d[0]["realtime"].get<double>(), 1.0, 0.02);
    EXPECT_NEAR(d[2]["time"].get<double>() - d[1]["time"].get<double>(), 0.5, 0.02) << "resumed by A";

    // A pad number out of range, an unknown button, a pad that is no number and a missing button:
    // each must end the script with 2, where a good run returns 0.
    for (const char* bad : {"pad 8 a\n", "pad 0 jump\n", "pad x a\n", "pad 0\n"}) {
        std::istringstream b(bad);
        std::ostringstream o;
        app::ScriptRunner r(c, b, o, true);
        EXPECT_EQ(r.runHeadless(60), 2) << bad;
    }
}

}  // namespace
