// The real binary in a real window under Xvfb: a tall phone-shaped window is
// letterboxed, and the letterbox follows the window when it is resized.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenes/screen_fit.hpp"
#include "tests/xvfb.hpp"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    const unsigned char* at(int x, int y) const {
        return &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3];
    }
    bool is(int x, int y, const int c[3], int tolerance = 2) const {
        const unsigned char* p = at(x, y);
        for (int i = 0; i < 3; ++i)
            if (std::abs(p[i] - c[i]) > tolerance) return false;
        return true;
    }
    bool same(int x, int y, int x2, int y2) const {
        const int c[3] = {at(x2, y2)[0], at(x2, y2)[1], at(x2, y2)[2]};
        return is(x, y, c, 3);
    }
};

Picture load(const fs::path& file) {
    Picture p;
    int comp = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &comp, 3);
    if (!data) return p;
    p.px.assign(data, data + static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h) * 3);
    stbi_image_free(data);
    return p;
}

TEST(ScreenWindow, TallWindowIsLetterboxedAndFollowsAResize) {
    if (!testing_xvfb::haveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    // Big enough for a 1080 x 2400 window and a 1920 x 1080 one.
    testing_xvfb::Server x("2048x2560x24", 140);
    ASSERT_TRUE(x.ready()) << "Xvfb did not start";
    const fs::path dir = fs::path(::testing::TempDir()) / ("zorvel_screen_window_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path tall = dir / "tall.png", wide = dir / "wide.png", script = dir / "s.txt", out = dir / "out.txt";
    {
        std::ofstream s(script);
        // Past the loading screen to the main menu, whose camera carries the tall test.
        s << "until NastaviDugme\nclick NastaviDugme\nuntil SveRibe\nframes 3\nscreenshot " << tall.string() << "\nframes 1\ninspect \"Main Camera\"\n"
          << "resize 1920 1080\nframes 3\nscreenshot " << wide.string() << "\nframes 1\ninspect \"Main Camera\"\nquit\n";
    }
    pid_t game = testing_xvfb::spawn({ZORVEL_BINARY, "--host", "none", "--script", script.string(), "--screen", "1080x2400", "--data-dir",
                                      (dir / "data").string()},
                                     {x.env()}, out.string());
    ASSERT_GT(game, 0);
    ASSERT_EQ(testing_xvfb::waitFor(game, std::chrono::seconds(90)), 0);

    std::vector<nlohmann::json> cams;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') cams.push_back(nlohmann::json::parse(line)["components"][0]["fields"]);
    ASSERT_EQ(cams.size(), 2u);
    EXPECT_NEAR(cams[0]["rect"][1].get<double>(), 0.1, 1e-6);
    EXPECT_NEAR(cams[0]["rect"][3].get<double>(), 0.8, 1e-6);
    EXPECT_EQ(cams[1]["rect"], nlohmann::json::parse("[0,0,1,1]"));

    const platform::Color lb = scenes::letterboxColour;
    const int letterbox[3] = {static_cast<int>(std::lround(lb.r * 255)), static_cast<int>(std::lround(lb.g * 255)),
                              static_cast<int>(std::lround(lb.b * 255))};

    // Tall: the band is 1920 pixels from row 240; strips above and below.
    Picture t = load(tall);
    ASSERT_EQ(t.w, 1080);
    ASSERT_EQ(t.h, 2400);
    int stripOff = 0;
    for (int y : {0, 100, 238, 2162, 2300, 2399})
        for (int xx = 0; xx < t.w; xx += 9) stripOff += !t.is(xx, y, letterbox);
    EXPECT_EQ(stripOff, 0);
    // Both walls inside the band, told apart from the water between them and from the strips.
    for (int y : {600, 1200, 1800}) {
        for (int xx : {8, 1071}) {
            EXPECT_FALSE(t.is(xx, y, letterbox)) << xx << "," << y;
            EXPECT_FALSE(t.same(xx, y, 540, y)) << xx << "," << y;
        }
        EXPECT_FALSE(t.is(540, y, letterbox));
    }

    // Wide: the whole window is picture; the playfield stands in the middle,
    // its walls about 275 pixels either side of the centre (96 pixels a unit).
    Picture w = load(wide);
    ASSERT_EQ(w.w, 1920);
    ASSERT_EQ(w.h, 1080);
    int boxed = 0;
    for (int y = 0; y < w.h; y += 27)
        for (int xx = 0; xx < w.w; xx += 32) boxed += w.is(xx, y, letterbox);
    EXPECT_EQ(boxed, 0);
    for (int y : {300, 540, 800}) {
        for (int xx : {960 - 300, 960 + 300}) {
            EXPECT_FALSE(w.same(xx, y, 960, y)) << xx << "," << y;
            EXPECT_FALSE(w.same(xx, y, 100, y)) << xx << "," << y;
        }
        EXPECT_TRUE(w.same(100, y, 1820, y)) << "the water either side";
    }
    fs::remove_all(dir);
}

}  // namespace
