// A duel in a real window under Xvfb with real X input: the menu's duel
// button, then the first player's key A flaps while the second player lets
// their fish rise into the ceiling; the duel dialog opens with the first
// player's star lit, and the screenshot shows it.

#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include <sstream>

#include "tests/xvfb_session.hpp"

namespace {

using testing_window::XvfbSession;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

class DuelWindow : public XvfbSession {
protected:
    std::vector<nlohmann::json> answers(const fs::path& out) {
        std::ifstream f(out);
        std::string line;
        std::vector<nlohmann::json> all;
        while (std::getline(f, line))
            if (!line.empty() && line[0] == '{') all.push_back(nlohmann::json::parse(line));
        return all;
    }
    // Where the duel button stands once the menu has laid its row out, in window pixels.
    std::pair<int, int> duelButtonPixel() {
        const fs::path script = dir_ / "where.txt", out = dir_ / "where.out";
        std::ofstream(script) << "until NastaviDugme\nclick NastaviDugme\nwait 0.3\nframes 5\ninspect DuelDugme\nquit\n";
        pid_t p = spawn({ZORVEL_BINARY, "--headless", "--script", script.string(), "--data-dir", (dir_ / "probe").string()},
                        out.string());
        EXPECT_EQ(finish(p, std::chrono::seconds(30)), 0);
        auto a = answers(out);
        if (a.empty()) return {-1, -1};
        // The main camera: 5.6 units above and below the middle of a 540 x 960 window.
        const float x = a[0]["position"][0], y = a[0]["position"][1];
        const float perUnit = 960.0f / (2 * 5.6f);
        return {static_cast<int>(270 + x * perUnit), static_cast<int>(480 - y * perUnit)};
    }
};

TEST_F(DuelWindow, TwoKeysPlayAGameAndTheDuelDialogShowsTheWinnersStar) {
    const auto [bx, by] = duelButtonPixel();
    ASSERT_GE(bx, 0) << "the menu's duel button";
    const fs::path script = dir_ / "duel.txt", out = dir_ / "out.txt", shot = dir_ / "duel.png";
    // Real time passes in a window: the click and the keys land in the long wait.
    // Past the loading screen first (no host: its interstitial would cover the menu); the first dump says the menu is up.
    std::ofstream(script) << "until NastaviDugme\nclick NastaviDugme\nwait 0.3\nframes 5\ndump\nwait 7\ndump\nscreenshot "
                          << shot.string() << "\nframes 1\nquit\n";
    pid_t game = spawn({ZORVEL_BINARY, "--host", "none", "--script", script.string(), "--data-dir", (dir_ / "data").string()},
                       out.string());
    ASSERT_GT(game, 0);
    const std::string w = xdotool({"search", "--sync", "--name", "Zorvel"});
    ASSERT_FALSE(w.empty());
    const std::string window = w.substr(0, w.find('\n'));
    xdotool({"windowfocus", "--sync", window});
    auto printed = [&] {
        std::error_code ec;
        const auto n = fs::file_size(out, ec);
        return ec ? 0u : n;
    };
    for (int i = 0; i < 600 && printed() == 0; ++i) std::this_thread::sleep_for(50ms);
    ASSERT_GT(printed(), 0u) << "the menu did not come up";
    std::this_thread::sleep_for(200ms);
    xdotool({"mousemove", "--window", window, std::to_string(bx), std::to_string(by), "click", "1"});
    std::this_thread::sleep_for(900ms);  // the click acts 0.34 s later: the duel dialog opens
    // The first player keeps their fish up; the second never taps, so theirs rises into the ceiling.
    for (int i = 0; i < 3; ++i) {
        xdotool({"key", "--window", window, "a"});
        std::this_thread::sleep_for(300ms);
    }
    ASSERT_EQ(finish(game, std::chrono::seconds(60)), 0);

    auto a = answers(out);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1]["store"]["BrojPobedaIgrac"], 1) << a[1]["store"].dump();
    EXPECT_EQ(a[1]["store"].value("BrojPobedaCPU", 0), 0);

    int w0 = 0, h0 = 0, n = 0;
    unsigned char* px = stbi_load(shot.string().c_str(), &w0, &h0, &n, 3);
    ASSERT_NE(px, nullptr);
    ASSERT_EQ(w0, 540);
    ASSERT_EQ(h0, 960);
    // Lit stars are gold; the first player's row is in the lower half, the second's in the upper.
    auto goldIn = [&](int y0, int y1) {
        int gold = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = 60; x < 480; x += 2) {
                const unsigned char* p = px + (static_cast<std::size_t>(y) * 540 + static_cast<std::size_t>(x)) * 3;
                if (p[0] > 200 && p[1] > 150 && p[2] < 110) ++gold;
            }
        return gold;
    };
    const int mine = goldIn(630, 740), theirs = goldIn(160, 270);
    stbi_image_free(px);
    EXPECT_GT(mine, 150) << "the first player's star is lit";
    EXPECT_LT(theirs, 20) << "the second player has none";
}

}  // namespace
