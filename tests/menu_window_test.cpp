// A player's way through the menus in a real window under Xvfb, every step a
// button click: the loading screen's continue, Start, the tutorial on a
// fresh data folder, a fish left to fall, the game-over dialog and its
// Restart back to the menu. Screenshots of the menu and of the game-over
// dialog are read back and told apart.

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "scenes/dialog_kit.hpp"
#include "tests/xvfb_session.hpp"

namespace {

using namespace testing_window;

class MenuWindow : public XvfbSession {};

constexpr int kSamples = 45;

unsigned rgb(platform::Color c) {
    auto ch = [](float v) { return static_cast<unsigned>(std::lround(v * 255)); };
    return ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

// Mean brightness of a box.
double brightness(const Picture& p, int x0, int y0, int x1, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) sum += p.at(x, y)[0] + p.at(x, y)[1] + p.at(x, y)[2];
    return n ? sum / (3.0 * n) : 0;
}

// Pixels near white in a box: text drawn there.
int whiteIn(const Picture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += p.at(x, y)[0] > 225 && p.at(x, y)[1] > 225 && p.at(x, y)[2] > 225;
    return n;
}

TEST_F(MenuWindow, ClicksGoFromTheLoadingScreenThroughARoundAndGameOverBackToTheMenu) {
    const fs::path menu = dir() / "menu.png", over = dir() / "over.png", again = dir() / "again.png";
    const char* const menuButtons[] = {"StartDugme", "DuelDugme", "LeaderBoardDugme", "PodesavanjaDugme", "IzborRibicaDugme", "ShopDugme"};
    std::ostringstream s;
    // No host: a desktop interstitial would cover the menu. The menu's buttons spring in; a second settles them.
    s << "until NastaviDugme\nclick NastaviDugme\nuntil StartDugme\nwait 1\nscreenshot " << menu.string() << "\nframes 1\n"
      << "inspect \"Main Camera\"\ninspect Naslov\n";
    for (const char* b : menuButtons) s << "inspect " << b << "\n";
    // Start; on a fresh data folder the tutorial comes first, and a tap on it starts the round.
    s << "click StartDugme\nuntil TutorijalPanel 5\nframes 1\ninspect TutorijalDijalog\nclick TutorijalPanel\n";
    // Nobody flaps: the fish falls, and the dialog follows the death. Samples a tenth
    // of a second apart tell when each came.
    for (int i = 0; i < kSamples; ++i) s << "wait 0.1\ndump\ninspect KrajDijalog\n";
    s << "until RestartDugme 10\ndump\nwait 0.3\nscreenshot " << over.string() << "\nframes 1\n"
      << "inspect KrajDijalog\ninspect RestartDugme\ninspect ShareDugme\ninspect Panel\n"
      << "click RestartDugme\nuntil StartDugme\nwait 1\ndump\ninspect PocetniDijalog\nscreenshot " << again.string() << "\nframes 1\nquit\n";
    Game game = startGame(s.str(), {"--host", "none"});
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.finish(90s), 0) << game.errors();

    std::map<std::string, nlohmann::json> seen;  // the last inspection of each object
    std::vector<nlohmann::json> dumps;
    struct Sample {
        double time;
        bool dead, dialog;
    };
    std::vector<Sample> samples;
    for (auto& j : game.answers()) {
        if (j.contains("store")) {
            dumps.push_back(j);
        } else if (j.value("found", false)) {
            seen[j["name"]] = j;
            if (j["name"] == "KrajDijalog" && static_cast<int>(dumps.size()) <= kSamples)
                samples.push_back({dumps.back()["time"].get<double>(), dumps.back()["flags"]["KontrolaRibe.KrajIgre"].get<bool>(),
                                   j["active"].get<bool>()});
        }
    }
    ASSERT_EQ(dumps.size(), static_cast<std::size_t>(kSamples) + 2);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(kSamples));
    for (const char* name : {"Main Camera", "Naslov", "TutorijalDijalog", "KrajDijalog", "RestartDugme", "ShareDugme", "Panel", "PocetniDijalog"})
        ASSERT_TRUE(seen.count(name)) << name;
    for (const char* b : menuButtons) ASSERT_TRUE(seen.count(b)) << b;
    ASSERT_NE(seen["Panel"]["children"].dump().find("RestartDugme"), std::string::npos) << "the game-over card";

    // The journey: the tutorial showed, the round ran and ended, and Restart loaded the scene anew with the menu up.
    EXPECT_TRUE(seen["TutorijalDijalog"]["active"].get<bool>()) << "the first Start of a fresh data folder shows the tutorial";
    EXPECT_TRUE(dumps[0]["flags"]["PocetniDijalog.obicnaIgra"].get<bool>()) << "the tap on the tutorial started the round";
    EXPECT_FALSE(samples[0].dead);
    EXPECT_EQ(dumps[0]["store"]["tutorijal"], 1);
    const nlohmann::json& atGameOver = dumps[dumps.size() - 2];
    EXPECT_TRUE(atGameOver["flags"]["KontrolaRibe.KrajIgre"].get<bool>()) << "the fish fell";
    EXPECT_TRUE(seen["KrajDijalog"]["active"].get<bool>());
    EXPECT_EQ(atGameOver["store"]["sesije"], 1);
    EXPECT_EQ(dumps.back()["store"]["sesije"], 2) << "Restart loaded the main scene again";
    EXPECT_EQ(dumps.back()["scene"], "glavna");
    EXPECT_FALSE(dumps.back()["flags"]["KontrolaRibe.KrajIgre"].get<bool>());
    // The dialog 1.5 s after the death: the death falls between two samples, the
    // dialog between two later ones; a slow frame may hold it back one frame.
    const auto died = std::find_if(samples.begin(), samples.end(), [](const Sample& x) { return x.dead; });
    const auto shown = std::find_if(samples.begin(), samples.end(), [](const Sample& x) { return x.dialog; });
    ASSERT_TRUE(died != samples.end() && died != samples.begin()) << "the fish fell while sampled";
    ASSERT_TRUE(shown != samples.end() && shown > died) << "the dialog came while sampled, after the death";
    EXPECT_GE(shown->time - std::prev(died)->time, 1.5) << "not before 1.5 s";
    EXPECT_LT(std::prev(shown)->time - died->time, 1.5 + 0.5) << "nor much later";
    EXPECT_TRUE(seen["PocetniDijalog"]["active"].get<bool>()) << "back at the menu";
    for (auto& d : dumps)
        for (auto& l : d["log"]) EXPECT_EQ(l.get<std::string>().find("ERROR"), std::string::npos) << l;

    const Picture m = Picture::load(menu), o = Picture::load(over), a = Picture::load(again);
    ASSERT_EQ(m.w, 540);
    ASSERT_EQ(m.h, 960);
    ASSERT_EQ(o.w, 540);
    ASSERT_EQ(a.w, 540);
    const auto& cam = seen["Main Camera"];
    const float ppu = static_cast<float>(m.h) / (2 * cam["components"][0]["fields"]["orthographicSize"].get<float>());
    auto px = [&](const nlohmann::json& obj, int axis) {
        const float v = obj["position"][axis].get<float>() - cam["position"][axis].get<float>();
        return static_cast<int>(std::lround(axis == 0 ? m.w / 2.0f + v * ppu : m.h / 2.0f - v * ppu));
    };
    // A box around an object, `half` units either side.
    struct Box {
        int x0, y0, x1, y1;
    };
    auto box = [&](const nlohmann::json& obj, float halfW, float halfH) {
        const int x = px(obj, 0), y = px(obj, 1), hw = static_cast<int>(halfW * ppu), hh = static_cast<int>(halfH * ppu);
        return Box{x - hw, y - hh, x + hw, y + hh};
    };
    auto share = [](const Picture& p, Box b, unsigned colour, int tol = 32) { return p.share(b.x0, b.y0, b.x1, b.y1, colour, tol); };
    const unsigned orange = rgb(scenes::dialogs::kOrange), teal = rgb(scenes::dialogs::kTeal), edge = rgb(scenes::dialogs::kPaperEdge);
    const std::map<std::string, unsigned> faces = {{"StartDugme", orange},
                                                   {"DuelDugme", rgb(scenes::dialogs::kPink)},
                                                   {"LeaderBoardDugme", rgb(scenes::dialogs::kGold)},
                                                   {"PodesavanjaDugme", rgb(scenes::dialogs::kSlate)},
                                                   {"IzborRibicaDugme", teal},
                                                   {"ShopDugme", 0x43b55b}};
    // The game-over card, 5.4 x 5.9 units as the scene builds it, and thin strips
    // across each of its four rims.
    const Box card = box(seen["Panel"], 2.7f, 2.95f);
    const Box rims[] = {{card.x0 - 4, card.y0 + 60, card.x0 + 5, card.y1 - 60},
                        {card.x1 - 5, card.y0 + 60, card.x1 + 4, card.y1 - 60},
                        {card.x0 + 50, card.y0 - 4, card.x1 - 50, card.y0 + 5},
                        {card.x0 + 50, card.y1 - 5, card.x1 - 50, card.y1 + 4}};
    // The water between the card and the floor, clear of the menu's caption.
    const Box water{card.x0, card.y1 + 35, card.x1, card.y1 + 85};
    const Box title = box(seen["Naslov"], 2.5f, 0.5f);

    // The menu: every button shows its face where it stands, the title is written
    // in white, and no game-over card is there.
    for (auto& [name, face] : faces) {
        SCOPED_TRACE(name);
        const float half = seen[name]["components"][0]["fields"]["size"][0].get<float>() * 0.4f;
        EXPECT_GT(share(m, box(seen[name], half, half), face), 0.4) << "the button's face";
        EXPECT_GT(share(a, box(seen[name], half, half), face), 0.4) << "and again after Restart";
    }
    EXPECT_GT(whiteIn(m, title.x0, title.y0, title.x1, title.y1), 400) << "the title";
    for (const Box& r : rims) EXPECT_LT(share(m, r, edge), 0.02) << "no card on the menu";

    // The game-over dialog: its card with a light rim all round, lighter than the
    // water, which a veil darkens; "Game Over" on it, Restart orange and Share teal.
    for (const Box& r : rims) EXPECT_GT(share(o, r, edge), 0.15) << "the card's rim at " << r.x0 << "," << r.y0;
    const double waterMenu = brightness(m, water.x0, water.y0, water.x1, water.y1);
    const double waterOver = brightness(o, water.x0, water.y0, water.x1, water.y1);
    EXPECT_LT(waterOver, waterMenu * 0.8) << "the veil: " << waterOver << " against " << waterMenu;
    EXPECT_LT(brightness(o, 0, 0, o.w, 80), brightness(m, 0, 0, m.w, 80) * 0.8) << "the veil over the top strip";
    EXPECT_GT(brightness(o, card.x0 + 5, card.y0 + 5, card.x1 - 5, card.y1 - 5), waterOver * 1.5) << "the card over the veil";
    EXPECT_GT(whiteIn(o, card.x0, card.y0, card.x1, card.y0 + static_cast<int>(1.5f * ppu)), 300) << "its heading";
    EXPECT_GT(share(o, box(seen["RestartDugme"], 0.6f, 0.2f), orange), 0.3);
    EXPECT_GT(share(o, box(seen["ShareDugme"], 0.6f, 0.2f), teal), 0.3);
    // The menu's row of buttons is gone.
    EXPECT_LT(share(o, box(seen["DuelDugme"], 0.3f, 0.3f), faces.at("DuelDugme")), 0.05);
    EXPECT_LT(share(o, box(seen["ShopDugme"], 0.3f, 0.3f), faces.at("ShopDugme")), 0.05);

    // The two menus, before the round and after Restart, look alike: the scene
    // was built anew the same way (the idle fish moves, so not every pixel).
    int differ = 0;
    for (int y = 0; y < m.h; y += 2)
        for (int x = 0; x < m.w; x += 2) {
            const int c[3] = {m.at(x, y)[0], m.at(x, y)[1], m.at(x, y)[2]};
            differ += Picture::dist(a.at(x, y), c) > 24;
        }
    EXPECT_LT(differ, m.w * m.h / 4 / 20) << "more than a twentieth of the menu changed";
}

}  // namespace
