// The real binary in a real window under Xvfb: a scripted start and a few
// flaps, then a screenshot read back pixel by pixel.

#include <cmath>
#include <sstream>

#include "tests/xvfb_session.hpp"

namespace {

using namespace testing_window;

class WindowTest : public XvfbSession {};

int dist(const unsigned char* p, const int c[3]) { return Picture::dist(p, c); }

}  // namespace

TEST_F(WindowTest, ScriptedRoundDrawsBackgroundFishScoreAndSmoothEdges) {
    const fs::path shot = dir() / "round.png";
    std::ostringstream s;
    // No host: the desktop host would put its interstitial over the round.
    s << "until NastaviDugme\nclick NastaviDugme\nwait 0.3\nsend SveRibe PodesiPrviPut\nframes 20\ntap 270 480\nframes 15\ntap 270 480\nframes 15\n"
      << "screenshot " << shot.string() << "\nframes 1\n"
      << "inspect \"Main Camera\"\ninspect SveRibe\ninspect progres\nquit\n";
    Game game = startGame(s.str(), {"--host", "none"});
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.finish(90s), 0) << game.errors();
    ASSERT_TRUE(fs::exists(shot));

    // The inspected objects tell where things are.
    nlohmann::json cam, fish, score;
    for (const auto& j : game.answers()) {
        if (!j.contains("name")) continue;
        if (j["name"] == "Main Camera") cam = j;
        if (j["name"] == "SveRibe") fish = j;
        if (j["name"] == "progres") score = j;
    }
    ASSERT_FALSE(cam.is_null() || fish.is_null() || score.is_null());

    const Picture img = Picture::load(shot);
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
