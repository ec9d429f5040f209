// The desktop host in a real window under Xvfb, reached as a player does:
// the interstitials at the loading screen's continue and at a game over's
// Restart (held back within 30 s of the last one), each closed with its ×;
// the banner under the menu, a rewarded video in the coin shop that pays 100
// coins, and the leaderboard with the new best highlighted, each checked in a
// screenshot.

#include <sstream>

#include "tests/xvfb_session.hpp"

namespace {

using namespace testing_window;

class ServicesWindow : public XvfbSession {
protected:
    ServicesWindow() : XvfbSession("1280x1024x24", true) {}
};

bool logSays(const nlohmann::json& dump, const std::string& part) {
    for (auto& l : dump["log"])
        if (l.get<std::string>().find(part) != std::string::npos) return true;
    return false;
}
int callsTo(const nlohmann::json& dump, const std::string& method) {
    int n = 0;
    for (auto& c : dump["hostCalls"]) n += c["method"] == method;
    return n;
}

TEST_F(ServicesWindow, BannerInterstitialsVideoAndBoardThroughTheDesktopHost) {
    auto shot = [&](const char* n) { return (dir() / (std::string(n) + ".png")).string(); };
    std::ostringstream s;
    // The loading screen's continue brings an interstitial; a tap on its × closes it, and
    // the main scene, held back with the game under the ad, follows.
    s << "until NastaviDugme\nclick NastaviDugme\nwait 0.5\ndump\ntap 442 72\nuntil StartDugme\ndump\n"
      // A round (the tutorial first, on a fresh data folder) and Restart, well within 30 s of
      // that ad: the restart's interstitial is held back.
      << "click StartDugme\nuntil TutorijalPanel 5\nframes 1\nclick TutorijalPanel\nuntil RestartDugme 10\nclick RestartDugme\nuntil StartDugme\nwait 0.5\ndump\n"
      // As if that ad had been long ago: another round, and this Restart brings one, closed
      // by a real click on its × in the long wait after the dump.
      << "flag komunikacija.vremePrikazaReklame -60\n"
      << "click StartDugme\nuntil RestartDugme 10\nclick RestartDugme\nwait 0.6\nscreenshot " << shot("ad") << "\nframes 1\ndump\n"
      << "wait 3\ndump\ninspect PocetniDijalog\n"
      // The menu under its banner; the coin shop from the menu's button and its video.
      << "wait 1\nscreenshot " << shot("menu") << "\nframes 1\n"
      << "click ShopDugme\nuntil WatchDugme 5\nframes 1\nclick WatchDugme\n"
      << "wait 1.5\nscreenshot " << shot("video") << "\nframes 1\nwait 5.5\ndump\n"
      << "send GoogleLeaderBord LogujSenaLeaderBord\nframes 3\nset int score 12\n"
      << "send GoogleLeaderBord PublishScore 12\nframes 3\nsend GoogleLeaderBord ShowLeaderBoard\nframes 3\n"
      << "screenshot " << shot("board") << "\nframes 1\nquit\n";
    Game game = startGame(s.str());
    ASSERT_TRUE(game.started());
    const std::string window = gameWindow();
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(game.waitForAnswers(4, 60s)) << "the restart's interstitial did not come";
    xdotool({"mousemove", "--window", window, "442", "72", "click", "1"});
    ASSERT_EQ(game.finish(120s), 0) << game.errors();

    std::vector<nlohmann::json> dumps;
    nlohmann::json menuDialog;
    for (auto& j : game.answers()) {
        if (j.contains("store"))
            dumps.push_back(j);
        else
            menuDialog = j;
    }
    ASSERT_EQ(dumps.size(), 6u);
    for (auto& d : dumps)
        for (auto& l : d["log"]) EXPECT_EQ(l.get<std::string>().find("ERROR"), std::string::npos) << l;

    // Continue: the ad shown, then closed by its ×.
    EXPECT_EQ(callsTo(dumps[0], "PrikaziReklame"), 1);
    EXPECT_TRUE(dumps[0]["flags"]["komunikacija.prikazanChartBoost"].get<bool>());
    EXPECT_FALSE(dumps[1]["flags"]["komunikacija.prikazanChartBoost"].get<bool>()) << "the × closed the ad";
    // The first Restart, inside the 30 s: asked for and held back.
    ASSERT_LT(dumps[2]["realtime"].get<double>() - dumps[0]["realtime"].get<double>(), 30) << "the round took too long for this case";
    EXPECT_EQ(dumps[2]["store"]["sesije"], 2) << "Restart reloaded the main scene";
    EXPECT_TRUE(logSays(dumps[2], "Zabranjen poziv reklame 30 sek"));
    EXPECT_EQ(callsTo(dumps[2], "PrikaziReklame"), 0);
    EXPECT_FALSE(dumps[2]["flags"]["komunikacija.prikazanChartBoost"].get<bool>());
    // The second Restart: the ad, which holds the game (and so the reload) until the click closes it.
    EXPECT_EQ(callsTo(dumps[3], "PrikaziReklame"), 1);
    EXPECT_TRUE(dumps[3]["flags"]["komunikacija.prikazanChartBoost"].get<bool>());
    EXPECT_EQ(dumps[3]["store"]["sesije"], 2) << "the reload waits under the ad";
    EXPECT_FALSE(dumps[4]["flags"]["komunikacija.prikazanChartBoost"].get<bool>()) << "the click on × closed the ad";
    EXPECT_EQ(dumps[4]["store"]["sesije"], 3);
    EXPECT_TRUE(menuDialog.value("active", false)) << "back at the menu";
    // The whole video paid 100 coins.
    EXPECT_EQ(dumps[5]["store"]["pomoci"], 200);

    const Picture menu = Picture::load(shot("menu")), ad = Picture::load(shot("ad")), video = Picture::load(shot("video")),
                  board = Picture::load(shot("board"));
    ASSERT_FALSE(menu.empty() || ad.empty() || video.empty() || board.empty());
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

}  // namespace
