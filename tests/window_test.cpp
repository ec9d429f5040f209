// The real binary in a real window under Xvfb: a scripted start and a few
// flaps, then a screenshot read back pixel by pixel.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

bool haveXvfb() { return fs::exists("/usr/bin/Xvfb"); }

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, const std::string& out = "") {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStore(extraEnv);
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) envStore.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    const std::string sink = out.empty() ? "/dev/null" : out;
    posix_spawn_file_actions_addopen(&fa, 1, sink.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

// Exit code, or -1 if it had to be killed.
int waitFor(pid_t pid, std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
        for (int n = 90; n < 140; ++n) {
            if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock") || fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
            display_ = n;
            break;
        }
        ASSERT_GT(display_, 0) << "no free X display number";
        xvfb_ = spawn({"/usr/bin/Xvfb", ":" + std::to_string(display_), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
        ASSERT_GT(xvfb_, 0);
        const std::string sock = "/tmp/.X11-unix/X" + std::to_string(display_);
        for (int i = 0; i < 250 && !fs::exists(sock); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(fs::exists(sock)) << "Xvfb did not start";
        dir_ = fs::path(::testing::TempDir()) / ("zorvel_window_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitFor(xvfb_, std::chrono::seconds(5));
        }
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    int display_ = 0;
    pid_t xvfb_ = -1;
    fs::path dir_;
};

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    const unsigned char* at(int x, int y) const { return &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3]; }
};

int dist(const unsigned char* p, const int c[3]) {
    return std::max({std::abs(p[0] - c[0]), std::abs(p[1] - c[1]), std::abs(p[2] - c[2])});
}

}  // namespace

TEST_F(WindowTest, ScriptedRoundDrawsBackgroundFishScoreAndSmoothEdges) {
    const fs::path shot = dir_ / "round.png", script = dir_ / "round.txt", out = dir_ / "out.txt";
    {
        std::ofstream s(script);
        // No host: the desktop host would put its interstitial over the round.
        s << "until NastaviDugme\nclick NastaviDugme\nwait 0.3\nsend SveRibe PodesiPrviPut\nframes 20\ntap 270 480\nframes 15\ntap 270 480\nframes 15\n"
          << "screenshot " << shot.string() << "\nframes 1\n"
          << "inspect \"Main Camera\"\ninspect SveRibe\ninspect progres\nquit\n";
    }
    // A data folder of its own: the default one may be in use by another game.
    pid_t game = spawn({ZORVEL_BINARY, "--host", "none", "--script", script.string(), "--data-dir", (dir_ / "data").string()},
                       {"DISPLAY=:" + std::to_string(display_)}, out.string());
    ASSERT_GT(game, 0);
    ASSERT_EQ(waitFor(game, std::chrono::seconds(90)), 0);
    ASSERT_TRUE(fs::exists(shot));

    // The inspected objects tell where things are.
    nlohmann::json cam, fish, score;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] != '{') continue;
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("name")) continue;
        if (j["name"] == "Main Camera") cam = j;
        if (j["name"] == "SveRibe") fish = j;
        if (j["name"] == "progres") score = j;
    }
    ASSERT_FALSE(cam.is_null() || fish.is_null() || score.is_null());

    Image img;
    int comp = 0;
    unsigned char* data = stbi_load(shot.c_str(), &img.w, &img.h, &comp, 3);
    ASSERT_NE(data, nullptr);
    img.px.assign(data, data + static_cast<std::size_t>(img.w) * static_cast<std::size_t>(img.h) * 3);
    stbi_image_free(data);
    ASSERT_EQ(img.w, 540);
    ASSERT_EQ(img.h, 960);

    const auto& fields = cam["components"][0]["fields"];
    int bg[3];
    for (int i = 0; i < 3; ++i) bg[i] = static_cast<int>(std::lround(fields["backgroundColor"][i].get<double>() * 255));
    const float size = fields["orthographicSize"].get<float>();
    const float ppu = static_cast<float>(img.h) / (2 * size);
    auto toPx = [&](const nlohmann::json& o, int& x, int& y) {
        x = static_cast<int>(std::lround(img.w / 2.0f + (o["position"][0].get<float>() - cam["position"][0].get<float>()) * ppu));
        y = static_cast<int>(std::lround(img.h / 2.0f - (o["position"][1].get<float>() - cam["position"][1].get<float>()) * ppu));
    };

    // Background: the camera's colour covers most of the picture.
    int bgCount = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) bgCount += dist(img.at(x, y), bg) <= 2;
    EXPECT_GT(bgCount, img.w * img.h * 4 / 10);

    // The fish: orange where it is (within a frame's travel of its inspected place).
    int fx = 0, fy = 0;
    toPx(fish, fx, fy);
    const int half = static_cast<int>(ppu * 0.6f);
    int orange = 0;
    for (int y = std::max(0, fy - half); y < std::min(img.h, fy + half); ++y)
        for (int x = std::max(0, fx - half); x < std::min(img.w, fx + half); ++x) {
            const unsigned char* p = img.at(x, y);
            orange += p[0] > 200 && p[1] > 70 && p[1] < 190 && p[2] < 120;
        }
    EXPECT_GT(orange, static_cast<int>(ppu * ppu * 0.1f)) << "fish at " << fx << "," << fy;

    // Smooth edges: where a scanline (across or down) enters the fish, the first
    // pixel off the background is a blend, not yet the colour inside. Edges that
    // fall exactly on pixel boundaries are legitimately hard, so not every one.
    // Orange body or its darker orange rim.
    auto fishy = [](const unsigned char* q) { return q[0] > 140 && q[0] > q[1] + 40 && q[1] > 50 && q[1] < 190 && q[2] < 120; };
    int crossings = 0, blended = 0;
    auto scan = [&](int x, int y, int dx, int dy, int steps) {
        for (int k = 0; k < steps; ++k, x += dx, y += dy) {
            if (x < 0 || y < 0 || x + dx < 0 || y + dy < 0 || x + dx >= img.w || y + dy >= img.h) return;
            const unsigned char* p = img.at(x, y);
            if (dist(p, bg) <= 6) continue;
            const unsigned char* q = img.at(x + dx, y + dy);
            if (!fishy(q)) return;  // something else: a wall, a bubble
            ++crossings;
            int c[3] = {q[0], q[1], q[2]};
            blended += dist(p, c) > 6;
            return;
        }
    };
    for (int k = -half / 2; k <= half / 2; k += 2) {
        scan(fx - half, fy + k, 1, 0, 2 * half);
        scan(fx + half, fy + k, -1, 0, 2 * half);
        scan(fx + k, fy - half, 0, 1, 2 * half);
        scan(fx + k, fy + half, 0, -1, 2 * half);
    }
    EXPECT_GT(crossings, 20);
    EXPECT_GT(blended, crossings / 2) << blended << " of " << crossings;

    // The score label: light pixels around its place, unlike the background.
    int sx = 0, sy = 0;
    toPx(score, sx, sy);
    int text = 0;
    for (int y = std::max(0, sy - 100); y < std::min(img.h, sy + 100); ++y)
        for (int x = std::max(0, sx - 100); x < std::min(img.w, sx + 100); ++x) {
            const unsigned char* p = img.at(x, y);
            text += dist(p, bg) > 30 && p[0] > bg[0] && p[1] > bg[1] && p[2] > bg[2];
        }
    EXPECT_GT(text, 300);
}
