// Recordings: the text format survives a round trip and refuses damage; a
// recorded minute of play replays to the same state frame by frame, and an
// input moved by one frame is caught at that frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/replay.hpp"
#include "app/session.hpp"
#include "foundation/names.hpp"
#include "platform/engine/digest.hpp"
#include "round/kontrola_ribe.hpp"
#include "pilot/pilot.hpp"
#include "scenes/pilot_geometry.hpp"
#include "tests/binary_run.hpp"
#include "tests/menu_minute.hpp"
#include "tests/temp_dir.hpp"

namespace {

// The same step a 60 fps recording gives by default, so the frames run before recording starts
// match in both runs.
constexpr double kFrame = 1.0 / 60.0;

// Rebuilds the session from what the recording carries. Seed and screen size must be the recorded
// ones, or random choices and pointer positions would differ. The store is not part of the config;
// replay() restores it separately.
app::SessionConfig configFor(const platform::Recording& r) {
    app::SessionConfig c;
    c.seed = r.seed;
    c.screenWidth = r.width;
    c.screenHeight = r.height;
    c.echoLog = false;
    return c;
}

// The round starts by its message, outside the recording, the same way in
// both runs; everything after it is input.
void startRound(app::GameSession& s) {
    // The fish can only be found once the scene is loaded, so the pending load is applied first.
    // The number of frames before the message matters too: they advance the game, and recording
    // and replay must both run the same two.
    auto& e = s.engine();
    e.loadScene(zorvel::scene::glavna);
    e.applyPendingLoad();
    e.frame(kFrame);
    e.frame(kFrame);
    e.send(e.find(zorvel::names::SveRibe), zorvel::msg::PodesiPrviPut);
}

// A minute: the pilot flies for 20 s, then lets the fish fall to its death,
// R restarts the scene, and the rest is taps on an idle fish.
platform::Recording recordMinute(std::uint64_t& endDigest) {
    app::SessionConfig c;
    c.seed = 5;
    c.echoLog = false;
    app::GameSession s(c);
    startRound(s);
    app::FrameRecorder rec(c.seed, c.screenWidth, c.screenHeight, 60);
    auto& e = s.engine();
    // Attached only after startRound, so recorded frame 1 is the first frame after the start
    // message. replay() attaches its check at the same point; otherwise the frame numbers would
    // not line up.
    e.setFrameObserver(&rec);
    zorvel::Pilot pilot(scenes::pilotGeometry());
    for (int f = 1; f <= 3600; ++f) {
        platform::InputFrame in;
        const bool flying = f < 1200;
        // The pilot is asked for the last time at frame 1199. The later taps fall on multiples of
        // 40, from 2440 up to 3600, well after the restart at 2000.
        if ((flying && pilot.decide(e)) || (f > 2400 && f % 40 == 0)) {
            in.pointerPressed = true;
            in.pointerPosition = platform::Vec2{270, 480};
        }
        // 800 frames, about 13 s, after the pilot let go. The flag is read before the frame that
        // carries R runs, because the restart begins a new round.
        if (f == 2000) {
            EXPECT_TRUE(zorvel::KontrolaRibe::KrajIgre) << "the fish should have fallen by now";
            in.keysDown.push_back("R");
        }
        e.frame(kFrame, in);
    }
    // The recorder is declared after the session and so is destroyed before it; the engine must
    // not keep a pointer to it.
    e.setFrameObserver(nullptr);
    endDigest = platform::physicsDigest(e);
    return rec.recording();
}

app::ReplayOutcome replay(const platform::Recording& r) {
    app::GameSession s(configFor(r));
    app::restoreStore(r, s.store());
    startRound(s);
    return app::playRecordedFrames(r, s);
}

TEST(Replay, RecordedMinuteReplaysToTheSameState) {
    std::uint64_t endDigest = 0;
    const platform::Recording r = recordMinute(endDigest);
    ASSERT_EQ(r.frames, 3600);
    ASSERT_GT(r.inputs.size(), 30u);  // the pilot flew
    ASSERT_EQ(r.digests.size(), 3600u);
    // Through the text format, as a file would carry it.
    std::stringstream text;
    r.write(text);
    std::string error;
    auto back = platform::Recording::read(text, error);
    ASSERT_TRUE(back) << error;
    // Replays the copy read back from text, not the original, so anything lost or rounded in
    // writing would show up as a divergence.
    const app::ReplayOutcome o = replay(*back);
    // Frames are numbered from 1, which leaves 0 to mean that no frame diverged.
    EXPECT_EQ(o.divergedAt, 0);
    EXPECT_EQ(o.frames, 3600);
    EXPECT_EQ(o.endDigest, endDigest);
    EXPECT_EQ(app::describeReplay(o, *back), "replay matched all 3600 frames");
}

TEST(Replay, InputMovedByOneFrameIsCaughtAtThatFrame) {
    std::uint64_t endDigest = 0;
    platform::Recording r = recordMinute(endDigest);
    // The first tap after frame 300 comes one frame later.
    auto it = r.inputs.lower_bound(300);
    while (it != r.inputs.end() && !it->second.pointerPressed) ++it;
    // Must come before the iterator is read, as the search may have run to the end.
    ASSERT_NE(it, r.inputs.end());
    const long at = it->first;
    // The next frame has to be free: writing over an input already there would change two things,
    // not move one.
    ASSERT_FALSE(r.inputs.count(at + 1));
    r.inputs[at + 1] = it->second;
    // Erased only after the copy, because erasing invalidates the iterator the copy reads from.
    r.inputs.erase(at);
    const app::ReplayOutcome o = replay(r);
    // The divergence is at the old frame, not the new one. If a tap moves from 312 to 313, the
    // recorded digest of 312 includes the tap and the replayed one does not.
    EXPECT_EQ(o.divergedAt, at);
    EXPECT_NE(app::describeReplay(o, r).find("diverged at frame " + std::to_string(at)), std::string::npos);
}

TEST(Replay, BinaryRecordingOfAMenuStartedMinuteReplaysHeadless) {
    namespace fs = std::filesystem;
    const testing_game::TempDir temp("zorvel-replay");
    const fs::path& dir = temp.path;
    const fs::path script = dir / "minute.txt", recording = dir / "minute.rec";
    std::ofstream(script) << testing_game::menuMinuteScript();
    const auto played = testing_game::runBinary(
        {"--headless", "--data-dir", (dir / "data").string(), "--script", script.string(), "--record", recording.string()});
    ASSERT_EQ(played.code, 0) << played.err;
    std::istringstream dumps(played.out);
    std::string afterDeath, afterRestart;
    std::getline(dumps, afterDeath);
    std::getline(dumps, afterRestart);
    EXPECT_NE(afterDeath.find("\"KontrolaRibe.KrajIgre\":true"), std::string::npos) << "the first round ended";
    EXPECT_NE(afterRestart.find("\"KontrolaRibe.KrajIgre\":false"), std::string::npos) << "a second round flies";

    std::ifstream in(recording);
    std::string error;
    const auto r = platform::Recording::read(in, error);
    ASSERT_TRUE(r) << error;
    EXPECT_GE(r->frames, 3600) << "a minute at 60 frames a second";
    EXPECT_EQ(r->scene, 0) << "from the loading screen";
    EXPECT_GT(r->inputs.size(), 250u) << "a press and a release a tap";

    // Another folder: nothing of the first run's data helps the replay.
    const auto replayed =
        testing_game::runBinary({"--headless", "--data-dir", (dir / "other").string(), "--replay", recording.string()});
    EXPECT_EQ(replayed.code, 0) << replayed.out << replayed.err;
    EXPECT_EQ(replayed.out, "replay matched all " + std::to_string(r->frames) + " frames\n");
    EXPECT_EQ(replayed.err, "");
}

// A window plays against the desktop host, whose interstitial comes up at the
// loading screen's continue and is closed by the back key (Escape) as well as
// by its ×. The replay meets the same ad, so the key closes it there too
// instead of quitting the game from the menu behind it. Seed 7: the replay
// takes the recorded seed, not the default.
TEST(Replay, AnAdClosedByTheBackKeyReplaysThroughTheBinary) {
    namespace fs = std::filesystem;
    const testing_game::TempDir temp("zorvel-replay-ad");
    const fs::path& dir = temp.path;
    const fs::path script = dir / "ad.txt", recording = dir / "ad.rec";
    // The ad, the back key, then the menu minute's round: enough wall touches that the seed's layouts show.
    std::string text = "until NastaviDugme\nclick NastaviDugme\nwait 1\ndump\nkey Escape\nwait 1\ndump\n";
    const std::string minute = testing_game::menuMinuteScript();
    text += minute.substr(minute.find("click StartDugme"));
    std::ofstream(script) << text;
    const auto played = testing_game::runBinary({"--headless", "--host", "desktop", "--seed", "7", "--data-dir",
                                                 (dir / "data").string(), "--script", script.string(), "--record",
                                                 recording.string()});
    ASSERT_EQ(played.code, 0) << played.err;
    std::istringstream dumps(played.out);
    std::string adUp, adClosed, flown;
    std::getline(dumps, adUp);
    std::getline(dumps, adClosed);
    std::getline(dumps, flown);
    EXPECT_NE(adUp.find("\"komunikacija.prikazanChartBoost\":true"), std::string::npos) << "the interstitial is up";
    EXPECT_NE(adClosed.find("\"komunikacija.prikazanChartBoost\":false"), std::string::npos) << "Escape closed it";
    EXPECT_NE(flown.find("\"KontrolaRibe.KrajIgre\":true"), std::string::npos) << "and a round was flown behind it";

    std::ifstream in(recording);
    std::string error;
    const auto r = platform::Recording::read(in, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->seed, 7u);
    EXPECT_EQ(r->host, "desktop");
    const auto replayed =
        testing_game::runBinary({"--headless", "--data-dir", (dir / "other").string(), "--replay", recording.string()});
    EXPECT_EQ(replayed.code, 0) << replayed.out << replayed.err;
    EXPECT_EQ(replayed.out, "replay matched all " + std::to_string(r->frames) + " frames\n");

    // The same recording under another seed is caught: the seed is what it replays with.
    std::ifstream again(recording);
    std::string saved((std::istreambuf_iterator<char>(again)), {});
    saved.replace(saved.find("seed 7"), 6, "seed 1");
    std::ofstream(recording, std::ios::trunc) << saved;
    const auto reseeded =
        testing_game::runBinary({"--headless", "--data-dir", (dir / "third").string(), "--replay", recording.string()});
    EXPECT_EQ(reseeded.code, 1) << reseeded.out;
    EXPECT_NE(reseeded.out.find("replay diverged"), std::string::npos) << reseeded.out;
}

TEST(Recording, TextRoundTripKeepsEveryKindOfEvent) {
    platform::Recording r;
    r.seed = 42;
    r.width = 1080;
    r.height = 2400;
    r.fps = 30;
    r.scene = 3;
    r.store["pomoci"] = 120;
    r.store["jezik"] = std::string("srpski latinica #1");
    r.store["empty"] = std::string();
    platform::InputFrame a;
    a.pointerPressed = true;
    a.pointerPosition = platform::Vec2{10.5f, 20};
    a.keysDown = {"Escape", "Space"};
    a.wheel = -2;
    r.inputs[3] = a;
    platform::InputFrame wheelOnly;
    wheelOnly.wheel = 3;
    r.inputs[5] = wheelOnly;
    platform::InputFrame b;
    b.touches.push_back({2, platform::TouchPhase::Moved, {100, 200.25f}});
    b.touches.push_back({0, platform::TouchPhase::Canceled, {1, 2}});
    r.inputs[9] = b;
    r.steps[4] = 0.0171;
    r.digests = {1, 0xdeadbeef, 7};
    r.frames = 9;
    std::stringstream text;
    r.write(text);
    std::string error;
    auto back = platform::Recording::read(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, 42u);
    EXPECT_EQ(back->fps, 30);
    EXPECT_EQ(back->scene, 3);
    EXPECT_EQ(back->store, r.store);
    EXPECT_EQ(back->digests, r.digests);
    EXPECT_DOUBLE_EQ(back->stepOf(4), 0.0171);
    EXPECT_DOUBLE_EQ(back->stepOf(5), 1.0 / 30);
    EXPECT_TRUE(back->inputOf(3).pointerPressed);
    EXPECT_EQ(back->inputOf(3).keysDown, a.keysDown);
    EXPECT_EQ(back->inputOf(3).wheel, -2);
    EXPECT_EQ(back->inputOf(5).wheel, 3);
    ASSERT_EQ(back->inputOf(9).touches.size(), 2u);
    EXPECT_EQ(back->inputOf(9).touches[0].fingerId, 2);
    EXPECT_EQ(back->inputOf(9).touches[1].phase, platform::TouchPhase::Canceled);
    EXPECT_FLOAT_EQ(back->inputOf(9).touches[0].position.y, 200.25f);
}

TEST(Recording, RefusesDamagedFiles) {
    const std::string head = "zorvel-recording 1\nseed 1\nscreen 540 960\nfps 60\n";
    struct Case {
        std::string text;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"", "not a zorvel recording"},
        {"hello\n", "not a zorvel recording"},
        {"zorvel-recording 2\n", "format 2"},
        {head, "no frames line"},
        {head + "f 0 press 1 2\nframes 5\n", "f takes a frame number"},
        {head + "f 3 press 1\nframes 5\n", "press takes X Y"},
        {head + "f 3 press nan 2\nframes 5\n", "press takes X Y"},
        {head + "f 3 key Esc;ape\nframes 5\n", "key takes a key name"},
        {head + "f 3 touch 0 sideways 1 2\nframes 5\n", "touch takes"},
        {head + "f 9 press 1 2\nframes 5\n", "past the last frame"},
        {head + "dt 2 -1\nframes 5\n", "dt takes"},
        {head + "d 2 00000001\nframes 5\n", "follow on from frame 1"},
        {head + "d 1 1 2 3 4 5 6\nframes 5\n", "more digests than frames"},
        {head + "store int x:zz 1\nframes 5\n", "store takes"},
        {head + "screen 0 960\nframes 5\n", "screen takes"},
        {head + "scene -1\nframes 5\n", "scene takes"},
        {head + "screen 4097 960\nframes 5\n", "screen takes a width and a height from 1 to 4096"},
    };
    for (auto& c : cases) {
        std::istringstream in(c.text);
        std::string error;
        EXPECT_FALSE(platform::Recording::read(in, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

}  // namespace
