// The script runner: the language, the dumps, relaunches, and the binary's contract.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/help_text.hpp"
#include "app/options.hpp"
#include "app/runner.hpp"
#include "tests/child_game.hpp"
#include "tests/script_run.hpp"
#include "tests/temp_dir.hpp"

namespace {

using nlohmann::json;

using Run = zorvel::testing::ScriptRun;

// Plays scripts in the runner's language and checks what comes back, against a game inside the
// test process and against the built binary. In process, a script goes with a SessionConfig to
// runScript, which gives back an exit code, an error text and the printed lines as parsed JSON.
// Game state is seen through lines such as dump and inspect, so scripts advance frames, act,
// advance again and then print. The binary is driven over its standard input for a conversation,
// or through a shell for its exit status and error output.
Run runInProcess(const std::string& script, std::string dataDir = "", bool loadingScreen = false) {
    app::SessionConfig c;
    c.loadingScreen = loadingScreen;
    c.dataDir = std::move(dataDir);
    return zorvel::testing::runScript(c, script);
}

TEST(Runner, DumpCarriesTheWholeStateOnOneLine) {
    auto r = runInProcess("frames 2\nsend SveRibe PodesiPrviPut\nframes 1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.error;
    ASSERT_EQ(r.lines.size(), 1u);
    const json& d = r.lines[0];
    for (auto key : {"frame", "time", "realtime", "scene", "store", "flags", "objects", "log", "sounds", "hostCalls"})
        EXPECT_TRUE(d.contains(key)) << key;
    EXPECT_EQ(d["frame"], 3);
    EXPECT_EQ(d["scene"], "glavna");
    EXPECT_EQ(d["store"]["pomoci"], 100);
    EXPECT_EQ(d["flags"]["PocetniDijalog.obicnaIgra"], true);
    EXPECT_EQ(d["flags"]["PreprekeLevoDesno.nizindekasaDesno"].size(), 11u);
    EXPECT_EQ(d["objects"]["SveRibe"]["velocity"][0], 3.0);
    EXPECT_EQ(d["sounds"], json::array({9}));
    // Three frames at 60 a second are 0.05 s; a millisecond either way leaves room for rounding.
    EXPECT_TRUE(d["realtime"].get<double>() > 0.049 && d["realtime"].get<double>() < 0.051)
        << "real time advances with the simulated frames";
}

TEST(Runner, InspectShowsBehaviourFieldsAndTaggedListsColliders) {
    auto r = runInProcess("frames 2\ninspect SveRibe\ntagged dole\ninspect nobody\n");
    ASSERT_EQ(r.code, 0) << r.error;
    ASSERT_EQ(r.lines.size(), 3u);
    const json& fish = r.lines[0];
    EXPECT_EQ(fish["kinematic"], true);
    EXPECT_EQ(fish["animator"]["flags"]["Idle"], true);
    // The loop below checks nothing when no component matches, so this flag makes a missing
    // KontrolaRibe fail.
    bool sawFishFields = false;
    for (auto& c : fish["components"])
        if (c["type"] == "KontrolaRibe") {
            sawFishFields = true;
            EXPECT_EQ(c["fields"]["brzXosa"], 3);
            EXPECT_EQ(c["fields"]["rep"], "rep") << "references show as the object's name";
            EXPECT_EQ(c["fields"]["kojiMehuric"], "Mehuric1");
        }
    EXPECT_TRUE(sawFishFields);
    EXPECT_EQ(r.lines[1]["objects"][0]["name"], "dole");
    EXPECT_EQ(r.lines[1]["objects"][0]["collider"], true);
    // An unknown name is an answer with found false, not a script error: the run still ends with
    // code 0.
    EXPECT_EQ(r.lines[2]["found"], false);
}

TEST(Runner, StoreFlagsAndTouchesFromTheScript) {
    // The touch line is covered by code 0 alone, while the three settings are read back from the
    // dump.
    auto r = runInProcess(
        "set int pomoci 7\nset text jezik \"srpski\"\nflag PocetniDijalog.duel true\n"
        "touch 3 began 10 20\nframes 1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.error;
    EXPECT_EQ(r.lines[0]["store"]["pomoci"], 7);
    EXPECT_EQ(r.lines[0]["store"]["jezik"], "srpski");
    EXPECT_EQ(r.lines[0]["flags"]["PocetniDijalog.duel"], true);
}

TEST(Runner, MalformedLinesAreRefusedWithTheirLineNumber) {
    // Comments and blank lines count towards the number: in the second case the comment is 1, the
    // gap is 2 and the tap is refused on 3.
    struct Case {
        const char* script;
        const char* says;
    } cases[] = {
        {"frames 2\nfly 3\n", "script line 2: unknown command \"fly\""},
        {"# comment\n\ntap 1\n", "script line 3: expected: tap X Y"},
        {"send SveRibe X \"open\n", "script line 1: a quoted text is not closed"},
        {"set text jezik srpski\n", "script line 1: set text wants the text in double quotes"},
        {"flag Nobody.here 1\n", "script line 1: no process-wide flag \"Nobody.here\""},
        {"flag KontrolaRibe.KrajIgre maybe\n", "script line 1: \"maybe\" does not fit KontrolaRibe.KrajIgre"},
        {"touch 1 pressed 3 4\n", "script line 1: touch phase must be"},
    };
    for (auto& c : cases) {
        auto r = runInProcess(c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
    // A file is checked whole before it plays: nothing is printed.
    auto r = runInProcess("dump\nbogus\n");
    EXPECT_TRUE(r.lines.empty());
}

TEST(Runner, RelaunchKeepsTheStoreAndStartsFlagsOver) {
    const testing_game::TempDir temp("zorvel-relaunch");
    // The same send leaves PocetniDijalog.obicnaIgra true in a run without a relaunch, so the
    // false below is the relaunch's doing. 55 differs from the 100 of a first launch, so defaults
    // written again would show.
    auto r = runInProcess(
        "frames 2\nsend SveRibe PodesiPrviPut\nset int pomoci 55\nframes 1\nrelaunch\nframes 2\ndump\n",
        (temp.path / "data").string());
    ASSERT_EQ(r.code, 0) << r.error;
    const json& d = r.lines[0];
    EXPECT_EQ(d["store"]["pomoci"], 55);
    EXPECT_EQ(d["store"]["prviputreklmae"], 1) << "a launch after the first";
    EXPECT_EQ(d["flags"]["PocetniDijalog.obicnaIgra"], false);
    // Counting on from the 3 frames before the relaunch would give 5.
    EXPECT_EQ(d["frame"], 2) << "a new process";
}

// Past the loading screen, Start on the main menu tapped where it shows (the
// tutorial's panel after it on a first launch), then a tap every 0.4 s for 20 s.
std::string tappingScript() {
    std::string s = "until NastaviDugme\nclick NastaviDugme\nwait 0.3\ntap 270 587\nwait 0.5\ntap 270 480\ndump\n";
    for (int tap = 1; tap <= 50; ++tap) {
        s += "wait 0.4\ntap 270 480\n";
        // Dumps after taps 5, 10 and so on to 50 make ten, and with the one before the loop
        // eleven.
        if (tap % 5 == 0) s += "dump\n";
    }
    return s;
}

TEST(Runner, TwentySecondsOfTappingScoreAtWallsThenDie) {
    auto r = runInProcess(tappingScript(), "", true);
    ASSERT_EQ(r.code, 0) << r.error;
    ASSERT_GE(r.lines.size(), 10u);
    int walls = 0;
    bool died = false;
    for (auto& d : r.lines) {
        // A dump holds the sounds since the one before, so adding up the 10s over the dumps counts
        // each wall sound once.
        for (int s : d["sounds"]) walls += s == 10;
        died = died || d["flags"]["KontrolaRibe.KrajIgre"] == true;
    }
    EXPECT_GE(walls, 1) << "scored at walls";
    EXPECT_TRUE(died) << "met an obstacle, the ceiling or the floor";
    const json& last = r.lines.back();
    // Ties two separate records together: a point without its sound, or a sound without its point,
    // breaks the equality.
    EXPECT_EQ(last["store"]["trenutniSkor"].get<int>(), walls) << "the round's score is its wall touches";
}

// The README's "Space flaps" holds for a script's `key Space` as in the window.
TEST(Runner, SpaceFlapsInAScriptOutsideADuel) {
    // A dump hands over the sounds played since the last one, so a 9 in the second dump comes from
    // the key press and not from the start.
    const auto flapped = [](const json& dump) {
        for (int s : dump["sounds"])
            if (s == 9) return true;
        return false;
    };
    // The first dump takes the start's own sounds.
    auto r = runInProcess("frames 2\nsend SveRibe PodesiPrviPut\nframes 30\ndump\nkey Space\nframes 2\ndump\n"
                          "flag PocetniDijalog.duel 1\nkey Space\nframes 2\ndump\n");
    ASSERT_EQ(r.code, 0) << r.error;
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_TRUE(flapped(r.lines[1])) << "Space is the single player's flap";
    EXPECT_GT(r.lines[1]["objects"]["SveRibe"]["velocity"][1].get<double>(), 0) << "and the fish rises";
    EXPECT_FALSE(flapped(r.lines[2])) << "in a duel each player has a key of their own";
}

// `screenshot F` then a line that acts (here a dialog opened by a send): the
// picture is the game as the lines before the screenshot left it.
TEST(Runner, AScreenshotIsTakenBeforeTheNextLineActs) {
    namespace fs = std::filesystem;
    const testing_game::TempDir temp("zorvel-shot-order");
    const fs::path dir = temp.path;
    const std::string before = (dir / "before.png").string(), at = (dir / "at.png").string();
    const std::string menu = "frames 30\n";
    // Here the frame before the send is written out: 30 + 1 + 1 gives frame 32. The second script
    // has only 30 + 1 written, so its dump says 32 only if the runner puts in a frame of its own
    // for the capture.
    auto first = runInProcess(menu + "screenshot " + before + "\nframes 1\nsend Dijalozi KojiDijalog 6\nframes 1\ndump\n");
    auto second = runInProcess(menu + "screenshot " + at + "\nsend Dijalozi KojiDijalog 6\nframes 1\ndump\n");
    ASSERT_EQ(first.code, 0) << first.error;
    ASSERT_EQ(second.code, 0) << second.error;
    const auto bytes = [](const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), {});
    };
    // Two pictures that were never written would both read as empty and compare equal, so one must
    // be shown to hold something.
    ASSERT_FALSE(bytes(before).empty());
    EXPECT_EQ(bytes(at), bytes(before)) << "the same frame, the menu still up";
    EXPECT_EQ(second.lines.back()["frame"], first.lines.back()["frame"]) << "the send waited one frame for the capture";
}

TEST(Runner, SameSeedSameScriptSameGame) {
    const std::string script = "frames 2\nsend SveRibe PodesiPrviPut\n" + [] {
        std::string s;
        for (int i = 0; i < 30; ++i) s += "wait 0.35\ntap 100 200\ndump\n";
        return s;
    }();
    // Both games run one after the other in this process, so static flags left by the first would
    // also show up as a difference in the second.
    auto a = runInProcess(script);
    auto b = runInProcess(script);
    ASSERT_EQ(a.lines.size(), b.lines.size());
    // Whole dumps are compared, realtime and log included, so nothing in them may come from the
    // wall clock.
    for (std::size_t i = 0; i < a.lines.size(); ++i) EXPECT_EQ(a.lines[i], b.lines[i]) << "dump " << i;
}

// The binary itself, driven through its standard input, on a data folder of its own.
struct InteractiveBinary {
    // Declaration order matters: game takes its folder from temp, and pid is read from game.
    // Destruction runs the other way, so game goes before temp.
    testing_game::TempDir temp;
    testing_game::ChildGame game{temp.path / "data", "game"};
    pid_t pid = game.pid;

    explicit InteractiveBinary(const std::string& label) : temp("zorvel-" + label) {}
    // Reads back a single line, so the commands must print exactly one: with two, the next call
    // would get the leftover. An empty read gives a null JSON value, so a test fails at its
    // comparison and not in the parser.
    json ask(const std::string& commands) {
        game.send(commands);
        const std::string answer = game.line();
        return answer.empty() ? json() : json::parse(answer);
    }
    // Looks for the name as a substring in the process's /proc memory map, where Linux lists the
    // files it has mapped. False also stands for a map that can't be opened, so get an answer from
    // the game first to know it is running.
    bool maps(const std::string& library) const {
        std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/maps").c_str(), "r");
        if (!f) return false;
        char line[4096];
        bool found = false;
        while (!found && std::fgets(line, sizeof line, f)) found = std::strstr(line, library.c_str()) != nullptr;
        std::fclose(f);
        return found;
    }
    // The exit status once "quit" was sent.
    int quit() {
        game.send("quit\n");
        game.closeInput();
        return game.waitExit();
    }
};

TEST(Binary, ReadsCommandsFromStandardInputAndAnswersEachAtOnce) {
    InteractiveBinary game("stdin");
    ASSERT_GT(game.pid, 0);
    // Each answer comes back before the next command is sent.
    json first = game.ask("frames 3\ndump\n");
    EXPECT_EQ(first["frame"], 3);
    json second = game.ask("frames 2\ndump\n");
    EXPECT_EQ(second["frame"], 5);
    EXPECT_EQ(game.quit(), 0);
}

TEST(Binary, HeadlessRunLoadsTheWindowLibrariesOnlyForAScreenshot) {
    InteractiveBinary game("devices");
    ASSERT_GT(game.pid, 0);
    game.ask("frames 3\ndump\n");
    EXPECT_FALSE(game.maps("libSDL2"));
    EXPECT_FALSE(game.maps("libzorvel_devices"));

    const auto shot = game.temp.path / "devices.png";
    // The capture needs a frame to be drawn; the dump after it makes ask return only when that
    // frame is done.
    json after = game.ask("screenshot " + shot.string() + "\nframes 1\ndump\n");
    EXPECT_TRUE(game.maps("libzorvel_devices"));
    for (auto& line : after["log"]) EXPECT_EQ(line.get<std::string>().find("screenshot"), std::string::npos) << line;
    // A missing file counts as 0 bytes and fails the comparison, where file_size alone would
    // throw.
    EXPECT_GT(std::filesystem::exists(shot) ? std::filesystem::file_size(shot) : 0u, 1000u);
    EXPECT_EQ(game.quit(), 0);
}

// Every command the script language takes is in `zorvel --help`, each at the
// start of its own line, and every option in the short usage line.
TEST(Binary, HelpListsEveryScriptCommandAndTheUsageLineEveryOption) {
    const std::string help = app::kHelpText;
    for (const char* command : {"frames", "wait", "until", "press", "click", "touch", "key", "send", "host", "set int",
                                "flag", "relaunch", "dump", "screenshot", "resize", "quit"}) {
        // The line break and two spaces in front and the space behind pin the word to the start of
        // a line, so host is not satisfied by --host.
        const std::string line = std::string("\n  ") + command + " ";
        EXPECT_NE(help.find(line), std::string::npos) << command;
    }
    const std::string usage = app::usage();
    for (const char* option : {"--headless", "--script", "--seed", "--fps", "--screen", "--data-dir", "--host",
                               "--autopilot", "--record", "--replay", "--monkey"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
        EXPECT_NE(help.find(std::string("\n  ") + option), std::string::npos) << option;
    }
}

// A session without a runtime folder has no Wayland to find: the game looks
// for X alone and says in its own words that there is no display.
TEST(Binary, NoDisplayIsSaidInTheGamesWordsAlone) {
    const testing_game::TempDir temp("zorvel-nodisplay");
    const auto& dir = temp.path;
    const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER ") +
                            ZORVEL_BINARY + " --data-dir " + (dir / "data").string() + " 2>" + (dir / "err.txt").string();
    const int status = std::system(cmd.c_str());
    std::ifstream f(dir / "err.txt");
    const std::string err((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The whole error output is compared, so a line from a library beside the game's own would
    // fail.
    EXPECT_EQ(err, "zorvel: there is no display to open a window on; --headless plays without one\n");
}

TEST(Binary, MalformedScriptExitsWithStatusTwo) {
    const testing_game::TempDir temp("zorvel-bad");
    const auto& dir = temp.path;
    auto script = dir / "bad.txt";
    std::FILE* f = std::fopen(script.c_str(), "w");
    std::fputs("frames 1\nfrmes 2\n", f);
    std::fclose(f);
    // In a window too, the script is refused before the window opens: here
    // there is not even a display to open it on.
    for (const char* how : {" --headless", ""}) {
        std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + ZORVEL_BINARY + how + " --data-dir " +
                          dir.string() + " --script " + script.string() + " 2>" + (dir / "err.txt").string();
        int status = std::system(cmd.c_str());
        std::FILE* e = std::fopen((dir / "err.txt").c_str(), "r");
        char buf[512] = {};
        if (e) {
            // Only the first line of output is kept, so the script's error has to come first. With
            // no output buf is empty and the search below fails.
            if (!std::fgets(buf, sizeof buf, e)) buf[0] = 0;
            std::fclose(e);
        }
        // Status 2 also proves the order: trying the window first would end with 1, the status for
        // a missing display.
        EXPECT_EQ(WEXITSTATUS(status), 2) << how << ": " << buf;
        EXPECT_NE(std::string(buf).find("script line 2"), std::string::npos) << how << ": " << buf;
    }
}

}  // namespace

namespace {

// `wait S` runs the frames S seconds of game time take: no frame more, none fewer.
TEST(Runner, WaitRunsExactlyTheFramesItsSecondsTake) {
    // A part of a frame takes a whole one: 0.01 s at 60 fps is 0.6 of a frame and runs 1, 0.0166 s
    // is 0.996 and runs 1. Zero seconds run none.
    struct Case {
        int fps;
        const char* seconds;
        int frames;
    } cases[] = {{60, "0.5", 30}, {60, "1", 60}, {50, "0.1", 5}, {30, "2", 60}, {60, "0.01", 1}, {60, "0", 0}, {60, "0.0166", 1}};
    for (const auto& c : cases) {
        app::SessionConfig config;
        config.echoLog = false;
        // The second wait starts where the first ended, so an error carried over shows there: 0.1
        // s at 50 fps must give frame 8, then 13.
        std::istringstream in(std::string("frames 3\nwait ") + c.seconds + "\ndump\nwait " + c.seconds + "\ndump\n");
        std::ostringstream out;
        app::ScriptRunner runner(config, in, out, true);
        ASSERT_EQ(runner.runHeadless(c.fps), 0) << runner.error();
        std::istringstream lines(out.str());
        std::string first, second;
        std::getline(lines, first);
        std::getline(lines, second);
        EXPECT_EQ(json::parse(first)["frame"], 3 + c.frames) << c.fps << " fps, wait " << c.seconds;
        EXPECT_EQ(json::parse(second)["frame"], 3 + 2 * c.frames) << c.fps << " fps, wait " << c.seconds << " twice";
    }
}

}  // namespace
