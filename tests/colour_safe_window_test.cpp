// The colour-safe option as a player sets it, in the configuration file:
// the real binary's water is the safe set's in a window and headless, and
// the normal set's without it.

#include <cmath>
#include <sstream>
#include <string>

#include "foundation/configuration.hpp"
#include "scenes/palettes.hpp"
#include "tests/binary_run.hpp"
#include "tests/xvfb_session.hpp"

namespace {

using namespace testing_window;
namespace palettes = scenes::palettes;

unsigned rgb(platform::Color c) {
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(v * 255)); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// A data folder whose configuration file turns the option on or leaves it out.
fs::path dataFolder(const fs::path& at, bool colourSafe) {
    fs::create_directories(at);
    if (colourSafe) std::ofstream(at / zorvel::config::fileName) << zorvel::config::colourSafe.key << " = on\n";
    return at;
}

class ColourSafeWindow : public XvfbSession {};

// One game after the other: a window that loses the focus to another pauses.
TEST_F(ColourSafeWindow, WaterIsDrawnFromTheSafeSetWhenTheFileTurnsItOn) {
    for (bool safe : {false, true}) {
        const std::string name = safe ? "safe" : "plain";
        const fs::path shot = dir() / (name + ".png");
        std::ostringstream s;
        // No host: the desktop host would put its interstitial over the round.
        s << "until NastaviDugme\nclick NastaviDugme\nwait 0.3\nsend SveRibe PodesiPrviPut\nframes 20\n"
          << "screenshot " << shot.string() << "\nframes 1\nquit\n";
        Game game = startGame(s.str(), {"--host", "none", "--data-dir", dataFolder(dir() / (name + "_data"), safe).string()},
                              name);
        ASSERT_TRUE(game.started()) << name;
        ASSERT_EQ(game.finish(90s), 0) << game.errors();
        const Picture p = Picture::load(shot);
        ASSERT_FALSE(p.empty()) << name;
        const unsigned wanted = rgb(palettes::background(safe)[0]), other = rgb(palettes::background(!safe)[0]);
        EXPECT_GT(p.share(0, 0, p.w, p.h, wanted, 2), 0.4) << name;
        EXPECT_LT(p.share(0, 0, p.w, p.h, other, 2), 0.01) << name;
    }
}

TEST(ColourSafeHeadless, CameraTakesTheSafeSetWhenTheFileTurnsItOn) {
    const fs::path base = fs::temp_directory_path() / ("zorvel-colour-safe-" + std::to_string(::getpid()));
    fs::remove_all(base);
    for (bool safe : {false, true}) {
        const fs::path data = dataFolder(base / (safe ? "safe" : "plain"), safe);
        std::ofstream(data / "script.txt") << "until NastaviDugme\nclick NastaviDugme\nwait 0.5\ninspect \"Main Camera\"\nquit\n";
        const auto run = testing_game::runBinary({"--headless", "--data-dir", data.string(), "--script", (data / "script.txt").string()});
        ASSERT_EQ(run.code, 0) << run.err;
        nlohmann::json camera;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.value("name", "") == "Main Camera") camera = j;
        }
        ASSERT_FALSE(camera.is_null()) << run.out;
        const auto& shown = camera["components"][0]["fields"]["backgroundColor"];
        const platform::Color want = palettes::background(safe)[0];
        EXPECT_NEAR(shown[0].get<double>(), want.r, 1e-4) << safe;
        EXPECT_NEAR(shown[1].get<double>(), want.g, 1e-4) << safe;
        EXPECT_NEAR(shown[2].get<double>(), want.b, 1e-4) << safe;
    }
    fs::remove_all(base);
}

}  // namespace
