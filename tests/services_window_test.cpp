// The desktop host in a real window under Xvfb: the banner under the menu,
// an interstitial closed with its ×, a rewarded video in the coin shop that
// pays 100 coins, and the leaderboard with the new best highlighted, each
// checked in a screenshot.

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
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

pid_t spawnWith(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, const std::string& out) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.empty() ? "/dev/null" : out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

int waitFor(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    bool load(const fs::path& p) {
        int comp = 0;
        unsigned char* d = stbi_load(p.c_str(), &w, &h, &comp, 3);
        if (!d) return false;
        px.assign(d, d + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
        stbi_image_free(d);
        return true;
    }
    // Share of the pixels in a box within `tol` of a colour.
    double share(int x0, int y0, int x1, int y1, unsigned rgb, int tol = 12) const {
        const int c[3] = {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xff), static_cast<int>(rgb & 0xff)};
        int hit = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const unsigned char* p = &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3];
                hit += std::abs(p[0] - c[0]) <= tol && std::abs(p[1] - c[1]) <= tol && std::abs(p[2] - c[2]) <= tol;
            }
        return all ? static_cast<double>(hit) / all : 0;
    }
};

class ServicesWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        for (int n = 140; n < 190; ++n) {
            if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock") || fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
            display_ = n;
            break;
        }
        ASSERT_GT(display_, 0) << "no free X display number";
        xvfb_ = spawnWith({"/usr/bin/Xvfb", ":" + std::to_string(display_), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, "");
        ASSERT_GT(xvfb_, 0);
        const std::string sock = "/tmp/.X11-unix/X" + std::to_string(display_);
        for (int i = 0; i < 250 && !fs::exists(sock); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(fs::exists(sock)) << "Xvfb did not start";
        dir_ = fs::path(::testing::TempDir()) / ("zorvel_services_window_" + std::to_string(getpid()));
        fs::remove_all(dir_);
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

}  // namespace

TEST_F(ServicesWindow, BannerInterstitialVideoAndBoardThroughTheDesktopHost) {
    const fs::path script = dir_ / "services.txt", out = dir_ / "out.txt";
    auto shot = [&](const char* n) { return (dir_ / (std::string(n) + ".png")).string(); };
    {
        std::ofstream s(script);
        // Past the loading screen: its continue brings an interstitial, closed by its ×; the
        // spacing is set back so that the ad asked for below is shown too.
        s << "until NastaviDugme\nclick NastaviDugme\nwait 0.5\ntap 500 40\nframes 4\n"
          << "flag komunikacija.vremePrikazaReklame -60\n"
          << "wait 2\nsend Komunikacija PrikaziBaner\nframes 3\nscreenshot " << shot("menu") << "\nframes 1\n"
          << "send Komunikacija UpaliObicneReklame\nframes 3\nscreenshot " << shot("ad") << "\nframes 1\n"
          << "tap 500 40\nframes 4\ndump\n"                       // the × at the top right
          << "send Dijalozi KojiDijalog 5\nframes 30\ntap 270 298\n"  // the shop's video button
          << "wait 1.5\nscreenshot " << shot("video") << "\nframes 1\nwait 5.5\ndump\n"
          << "send GoogleLeaderBord LogujSenaLeaderBord\nframes 3\nset int score 12\n"
          << "send GoogleLeaderBord PublishScore 12\nframes 3\nsend GoogleLeaderBord ShowLeaderBoard\nframes 3\n"
          << "screenshot " << shot("board") << "\nframes 1\nquit\n";
    }
    pid_t game = spawnWith({ZORVEL_BINARY, "--script", script.string(), "--data-dir", (dir_ / "data").string()},
                           {"DISPLAY=:" + std::to_string(display_)}, out.string());
    ASSERT_GT(game, 0);
    ASSERT_EQ(waitFor(game, std::chrono::seconds(120)), 0);

    std::vector<nlohmann::json> dumps;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') dumps.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_FALSE(dumps[0]["flags"]["komunikacija.prikazanChartBoost"].get<bool>()) << "the × closed the ad";
    EXPECT_EQ(dumps[1]["store"]["pomoci"], 200) << "the whole video paid 100 coins";
    for (auto& d : dumps)
        for (auto& l : d["log"]) EXPECT_EQ(l.get<std::string>().find("ERROR"), std::string::npos) << l;

    Picture menu, ad, video, board;
    ASSERT_TRUE(menu.load(shot("menu")) && ad.load(shot("ad")) && video.load(shot("video")) && board.load(shot("board")));
    ASSERT_EQ(menu.w, 540);
    ASSERT_EQ(menu.h, 960);
    // The banner: a light strip 75 pixels high along the bottom, and only there.
    EXPECT_GT(menu.share(0, 890, 540, 955, 0xf4f7fb), 0.5);
    EXPECT_LT(menu.share(0, 700, 540, 880, 0xf4f7fb), 0.05);
    // The interstitial: its light card in the middle, the dark close disc at the top right.
    EXPECT_GT(ad.share(120, 560, 420, 700, 0xf4f7fb), 0.8);
    EXPECT_GT(ad.share(436, 62, 448, 82, 0x113d4c, 25), 0.8);
    // The video: its purple screen with the gold countdown ring.
    EXPECT_GT(video.share(0, 800, 540, 900, 0x1d1436, 30), 0.5);
    EXPECT_GT(video.share(380, 300, 430, 560, 0xffd166, 20), 0.02);
    // The board: the new best's row in gold.
    EXPECT_GT(board.share(40, 295, 500, 330, 0xffd166, 20), 0.5);
}
