// Languages chosen in the settings of the real game, in a real window under
// Xvfb: after each choice the main menu's language text is drawn under the
// Start button, in its own script, and nothing else on the menu changes.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

pid_t spawnWith(const std::vector<std::string>& args, const std::string& display) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env;
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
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

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    const unsigned char* at(int x, int y) const {
        return &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3];
    }
};

Image load(const fs::path& p) {
    Image img;
    int comp = 0;
    unsigned char* data = stbi_load(p.c_str(), &img.w, &img.h, &comp, 3);
    if (!data) return img;
    img.px.assign(data, data + static_cast<std::size_t>(img.w) * static_cast<std::size_t>(img.h) * 3);
    stbi_image_free(data);
    return img;
}

class LanguageWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "needs Xvfb";
        for (int n = 240; n < 290 && display_.empty(); ++n)
            if (!fs::exists("/tmp/.X" + std::to_string(n) + "-lock") && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
                display_ = ":" + std::to_string(n);
        ASSERT_FALSE(display_.empty());
        dir_ = fs::path(::testing::TempDir()) / ("zorvel_language_window_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        xvfb_ = spawnWith({"/usr/bin/Xvfb", display_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, "");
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
    std::string display_;
    pid_t xvfb_ = -1;
    fs::path dir_;
};

// The settings' language buttons sit on a grid of three columns; the window is
// 540 x 960 with 85.7 pixels a world unit.
struct Choice {
    const char* word;
    int index;  // position among the buttons, as the dialog lays them out
};

TEST_F(LanguageWindow, SettingsSwitchTheMenusTextThroughFiveScripts) {
    const Choice choices[] = {{"engleski", 0}, {"arapski", 1}, {"tajlandski", 16}, {"ruski", 13}, {"vijetnamski", 18}};
    constexpr float ppu = 960.0f / (2 * 5.6f);
    std::ofstream s(dir_ / "s.txt");
    // Past the loading screen and the interstitial its continue brings (closed by its ×).
    s << "until NastaviDugme\nclick NastaviDugme\nwait 0.5\ntap 500 40\nframes 4\n";
    s << "wait 2\n";  // the host's banner has come in by then
    for (const Choice& c : choices) {
        const int col = c.index % 3, line = c.index / 3;
        const int inLine = std::min(3, 19 - line * 3);
        const float x = (static_cast<float>(col) - static_cast<float>(inLine - 1) / 2) * 1.78f;
        const float y = 0.5f + 1.2f - static_cast<float>(line) * 0.74f;
        s << "send Dijalozi KojiDijalog 6\nframes 3\n"
          << "tap " << std::lround(270 + x * ppu) << " " << std::lround(480 - y * ppu) << "\n"
          << "wait 0.6\nscreenshot " << (dir_ / (std::string(c.word) + ".png")).string() << "\nframes 1\n";
    }
    s << "quit\n";
    s.close();
    const pid_t game = spawnWith({ZORVEL_BINARY, "--script", (dir_ / "s.txt").string(), "--data-dir", (dir_ / "data").string()},
                                 display_);
    ASSERT_GT(game, 0);
    ASSERT_EQ(finish(game, std::chrono::seconds(90)), 0);

    // The Start button's caption: a band under the button, inside the walls.
    // Around it, from below the resting fish (which idles) down to the host's
    // banner strip, nothing may change.
    const int bandTop = 672, bandBottom = 726, left = 30, right = 510, aroundTop = 490, aroundBottom = 880;
    const Image english = load(dir_ / "engleski.png");
    ASSERT_EQ(english.w, 540);
    ASSERT_EQ(english.h, 960);
    std::vector<int> firstInk;
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.word);
        const Image img = load(dir_ / (std::string(c.word) + ".png"));
        ASSERT_EQ(img.w, english.w);
        int ink = 0, outside = 0, inkLeft = img.w, inkRight = 0;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                const unsigned char* p = img.at(x, y);
                const unsigned char* e = english.at(x, y);
                const bool inBand = y >= bandTop && y < bandBottom && x >= left && x < right;
                if (inBand && p[0] > 200 && p[1] > 200 && p[2] > 200) {
                    ++ink;
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
                if (!inBand && y >= aroundTop && y < aroundBottom && std::max({std::abs(p[0] - e[0]), std::abs(p[1] - e[1]), std::abs(p[2] - e[2])}) > 24) ++outside;
            }
        EXPECT_GT(ink, 150) << "the caption is drawn";
        EXPECT_LT(outside, 20) << "nothing changes around the caption";
        // Centred under the button.
        EXPECT_NEAR((inkLeft + inkRight) / 2.0, 270, 12);
        firstInk.push_back(ink);
    }
    // Each script draws its own word: no two captions alike.
    for (std::size_t a = 0; a < firstInk.size(); ++a)
        for (std::size_t b = a + 1; b < firstInk.size(); ++b) EXPECT_NE(firstInk[a], firstInk[b]) << a << " " << b;
}

}  // namespace
