// The fish selection in a real window under Xvfb, driven by real X input
// (xdotool): a click buys a fish, a drag scrolls the roster, and the
// screenshot shows the roster's window with its cards.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

pid_t spawnWith(const std::vector<std::string>& args, const std::string& display, const std::string& out) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env{"DISPLAY=" + display};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

int finish(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(20ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

class FishSelectionWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/Xvfb") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
        for (int n = 190; n < 240 && display_.empty(); ++n)
            if (!fs::exists("/tmp/.X" + std::to_string(n) + "-lock") && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
                display_ = ":" + std::to_string(n);
        ASSERT_FALSE(display_.empty());
        dir_ = fs::path(::testing::TempDir()) / ("zorvel_fish_window_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        xvfb_ = spawnWith({"/usr/bin/Xvfb", display_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, display_, "/dev/null");
        ASSERT_GT(xvfb_, 0);
        const std::string sock = "/tmp/.X11-unix/X" + display_.substr(1);
        for (int i = 0; i < 250 && !fs::exists(sock); ++i) std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(fs::exists(sock));
    }
    void TearDown() override {
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            finish(xvfb_, std::chrono::seconds(5));
        }
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // Runs xdotool with these arguments; its standard output.
    std::string xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> all{"/usr/bin/xdotool"};
        all.insert(all.end(), args.begin(), args.end());
        const fs::path out = dir_ / "xdotool.txt";
        pid_t p = spawnWith(all, display_, out.string());
        EXPECT_EQ(finish(p, std::chrono::seconds(20)), 0) << args.front();
        std::ifstream f(out);
        std::string s((std::istreambuf_iterator<char>(f)), {});
        while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
        return s;
    }

    std::string display_;
    pid_t xvfb_ = -1;
    fs::path dir_;
};

TEST_F(FishSelectionWindow, AClickBuysADragScrollsAndTheRosterShows) {
    const fs::path script = dir_ / "shop.txt", out = dir_ / "out.txt", shot = dir_ / "shop.png";
    {
        std::ofstream s(script);
        // Real time passes in a window: the clicks and the drag land in the long wait.
        // Past the loading screen first (no host: its interstitial would cover the roster).
        // The first dump says the roster is open; the clicks and the drag land in the long wait after it.
        s << "until NastaviDugme\nclick NastaviDugme\nwait 0.3\nsend Dijalozi KojiDijalog 4\nframes 5\ndump\nwait 6\n"
          << "dump\ninspect KameraZaFishShop\nscreenshot " << shot.string() << "\nframes 1\nquit\n";
    }
    pid_t game = spawnWith({ZORVEL_BINARY, "--host", "none", "--script", script.string(), "--data-dir", (dir_ / "data").string()},
                           display_, out.string());
    ASSERT_GT(game, 0);
    const std::string w = xdotool({"search", "--sync", "--name", "Zorvel"});
    ASSERT_FALSE(w.empty());
    const std::string window = w.substr(0, w.find('\n'));
    auto printed = [&] {
        std::error_code ec;
        const auto n = fs::file_size(out, ec);
        return ec ? 0u : n;
    };
    for (int i = 0; i < 600 && printed() == 0; ++i) std::this_thread::sleep_for(50ms);
    ASSERT_GT(printed(), 0u) << "the roster did not open";

    // Fish 2's card, top middle of the roster's first page: a quick click buys it.
    xdotool({"mousemove", "--window", window, "270", "340", "click", "1"});
    std::this_thread::sleep_for(600ms);
    // A drag up the roster, held a while so the roster follows the finger.
    xdotool({"mousemove", "--window", window, "270", "640", "mousedown", "1"});
    for (int y = 600; y >= 360; y -= 40) {
        std::this_thread::sleep_for(60ms);
        xdotool({"mousemove", "--window", window, "270", std::to_string(y)});
    }
    std::this_thread::sleep_for(400ms);
    xdotool({"mouseup", "1"});
    ASSERT_EQ(finish(game, std::chrono::seconds(60)), 0);

    std::ifstream f(out);
    std::string line;
    std::vector<nlohmann::json> answers;
    while (std::getline(f, line))
        if (!line.empty() && line[0] == '{') answers.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(answers.size(), 3u);
    const auto& store = answers[1]["store"];
    EXPECT_EQ(store["zadnjaKupljenaRibaR2"], 2) << store.dump();
    EXPECT_EQ(store["kojaRibicaIzabrana"], 2);
    EXPECT_EQ(store["pomoci"], 90);
    const float rigY = answers[2]["position"][1];
    EXPECT_LT(rigY, -1.6f) << "the roster scrolled down the list and stays where it was left";
    EXPECT_GT(rigY, -4.0f);

    int w0 = 0, h0 = 0, n = 0;
    unsigned char* px = stbi_load(shot.string().c_str(), &w0, &h0, &n, 3);
    ASSERT_NE(px, nullptr);
    ASSERT_EQ(w0, 540);
    ASSERT_EQ(h0, 960);
    auto at = [&](int x, int y) { return px + (static_cast<std::size_t>(y) * 540 + static_cast<std::size_t>(x)) * 3; };
    // In the roster's band: its pale water and white cards; above and below it, the dark fixed backdrop.
    int pale = 0, card = 0, darkOutside = 0;
    for (int y = 0; y < 960; y += 4)
        for (int x = 0; x < 540; x += 4) {
            const unsigned char* p = at(x, y);
            const bool inBand = y > 960 * 0.2 && y < 960 * 0.8;
            if (inBand && std::abs(p[0] - 0xe3) < 6 && std::abs(p[1] - 0xf1) < 6 && std::abs(p[2] - 0xf8) < 6) ++pale;
            if (inBand && p[0] > 235 && p[1] > 235 && p[2] > 235) ++card;
            if (!inBand && (y < 960 * 0.15 || y > 960 * 0.85) && p[2] > p[0] + 20 && p[0] < 90) ++darkOutside;
        }
    stbi_image_free(px);
    EXPECT_GT(pale, 400) << "the roster's water";
    EXPECT_GT(card, 3000) << "white cards";
    EXPECT_GT(darkOutside, 3000) << "the fixed backdrop around it";
}

}  // namespace
