// The runner's pointer commands: click through the camera that draws an
// object, touches that drive the primary pointer as the window's do, the
// camera in inspect, and a screenshot asked for just before the end.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runner.hpp"
#include "tests/script_run.hpp"
#include "tests/temp_dir.hpp"
#include "platform/physics/physics.hpp"

namespace {

using nlohmann::json;

using Run = zorvel::testing::ScriptRun;

// Tests that need the loading screen pass true; the rest start without it. The result carries the
// exit code, the error text and the parsed JSON lines the script printed.
Run play(const std::string& script, bool loadingScreen = false) {
    app::SessionConfig c;
    c.loadingScreen = loadingScreen;
    return zorvel::testing::runScript(c, script);
}

TEST(RunnerClick, ClickPassesTheLoadingScreenThroughItsOwnCamera) {
    // The short wait after the click gives the scene change time to happen before the dump reports
    // the scene.
    auto r = play("until NastaviDugme\nclick NastaviDugme\nwait 0.3\ndump\n", true);
    ASSERT_EQ(r.code, 0) << r.error;
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0]["scene"], "glavna");
}

TEST(RunnerClick, UntilRunsFramesTillAnObjectShowsOrFailsAfterItsSeconds) {
    auto r = play("until NastaviDugme\ndump\n", true);
    ASSERT_EQ(r.code, 0) << r.error;
    // The tolerance accepts frames 300 to 302. Using at(0) makes a missing dump throw instead of
    // reading past the end.
    EXPECT_NEAR(r.lines.at(0)["frame"].get<int>(), 301, 1) << "the frame the button shows in";
    // The 0.5 is the limit in seconds given in the script, and the error repeats it. The dump
    // after it must not run, which is why no lines are expected.
    auto late = play("until Nobody 0.5\ndump\n");
    EXPECT_EQ(late.code, 1);
    EXPECT_NE(late.error.find("\"Nobody\" did not show within 0.5"), std::string::npos) << late.error;
    EXPECT_TRUE(late.lines.empty());
}

TEST(RunnerClick, ClickRefusesWhatCannotBeClickedAndSaysWhy) {
    const struct {
        const char* script;
        const char* why;
    } cases[] = {
        {"frames 2\nclick NastaviDugme\ndump\n", "\"NastaviDugme\" is hidden"},
        {"frames 2\nclick Nobody\n", "\"Nobody\" is not in the scene"},
        {"frames 2\nclick Zvuci\n", "\"Zvuci\" has no collision shape"},
    };
    for (auto& c : cases) {
        auto r = play(c.script, true);
        EXPECT_EQ(r.code, 1) << c.script;
        EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("script line 2"), std::string::npos) << r.error;
        EXPECT_TRUE(r.lines.empty()) << "the run stops there";
    }
}

TEST(RunnerClick, AnObjectNoCameraShowsIsOffScreen) {
    app::SessionConfig c;
    c.echoLog = false;
    std::istringstream in("frames 2\nclick Daleko\n");
    std::ostringstream out;
    app::ScriptRunner runner(c, in, out, true);
    // The object is made before the script runs. It needs a collider, or the click would be
    // refused for having no collision shape, and it sits 500 units up, out of every camera's view.
    auto& far = runner.session().engine().create("Daleko");
    far.add<platform::BoxCollider>().setSize({1, 1, 1});
    far.transform().setPosition({0, 500, 0});
    // Without this a scene load could remove the object before the click, and the error would be
    // that it is not in the scene.
    runner.session().engine().keepAcrossLoads(far);
    EXPECT_EQ(runner.runHeadless(60), 1);
    EXPECT_NE(runner.error().find("\"Daleko\" is off screen"), std::string::npos) << runner.error();
}

TEST(RunnerClick, TheFirstFingerDrivesThePrimaryPointerAsInTheWindow) {
    // Each flap asks for sound 9; the round's start asks for one too.
    auto r = play(
        "frames 2\nsend SveRibe PodesiPrviPut\nframes 20\ndump\n"
        "touch 0 began 270 480\nframes 1\ndump\n"
        "touch 0 stationary 270 480\ntouch 1 began 100 100\nframes 1\ndump\n"  // a second finger: no flap
        "touch 0 ended 270 480\ntouch 1 stationary 100 100\nframes 1\n"
        "touch 1 ended 100 100\nframes 20\ntouch 2 began 270 480\nframes 1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.error;
    // The first dump only separates the sound of the round's start from the flaps and is not
    // checked. The other three follow finger 0 landing, finger 1 joining it, and finger 2 landing
    // after both have lifted; finger 0 lifts while finger 1 is still down, so the pointer must
    // wait for both.
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[1]["sounds"], json::array({9})) << "a touch flaps";
    EXPECT_EQ(r.lines[2]["sounds"], json::array()) << "a second finger does not";
    EXPECT_EQ(r.lines[3]["sounds"], json::array({9})) << "once every finger is up, a new one does";
}

TEST(RunnerClick, InspectOfACameraShowsItsViewportSizeAndBackground) {
    auto r = play("frames 2\ninspect \"Main Camera\"\n");
    ASSERT_EQ(r.code, 0) << r.error;
    const json& cam = r.lines.at(0)["camera"];
    EXPECT_EQ(cam["viewport"].size(), 4u);
    // Index 3 is the height in pixels, which matches the screen the session opens with when the
    // config leaves its size alone.
    EXPECT_EQ(cam["pixelRect"][3], 960.0) << cam.dump();
    EXPECT_GT(cam["orthographicSize"].get<double>(), 0);
    EXPECT_EQ(cam["backgroundColor"].size(), 4u);
}

TEST(RunnerClick, AScreenshotRightBeforeQuitOrTheEndIsStillTaken) {
    const testing_game::TempDir temp("zorvel-shot");
    const auto& dir = temp.path;
    // One script ends with quit and the other just runs out of lines. Neither runs a frame after
    // asking for the picture, so it has to be taken as the run ends.
    for (const char* end : {"quit\n", ""}) {
        // Each ending writes its own file, so a picture left by the first cannot satisfy the check
        // of the second.
        const auto shot = dir / (std::string("end") + (*end ? "quit" : "eof") + ".png");
        auto r = play("frames 2\nscreenshot " + shot.string() + "\n" + end);
        EXPECT_EQ(r.code, 0) << r.error;
        EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
        // file_size throws for a missing file, so the size is read only when the file exists. The
        // 1000 byte floor catches a file that was created but hardly written.
        EXPECT_GT(std::filesystem::exists(shot) ? std::filesystem::file_size(shot) : 0u, 1000u);
    }
    // The folder does not exist, so the write fails, and the run must report that in its exit code
    // even though the script itself ended normally.
    auto r = play("frames 2\nscreenshot " + (dir / "no-such-folder" / "x.png").string() + "\nquit\n");
    EXPECT_EQ(r.code, 1) << "a screenshot that cannot be written fails the run";
}

}  // namespace
