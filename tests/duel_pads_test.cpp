// Two pads play a duel from the main menu to its end, headless: the menu by
// the first pad's focus, each game's flaps and prompts by each player's pad.

#include <gtest/gtest.h>

#include "foundation/shared_flags.hpp"
#include "menus/fokus_menija.hpp"
#include "dialogs/prikazan_dijalog.hpp"
#include "platform/input/pad_keys.hpp"
#include "tests/game_fixture.hpp"

namespace {

using namespace platform;

class DuelPads : public testing_game::GameTest {
protected:
    void pad(int n, const char* button) {
        InputFrame f;
        f.keysDown = {padKey(n, button)};
        frames(1, f);
    }
    std::string focused() { return engine().find("Fokus")->get<zorvel::FokusMenija>()->fokusirano(); }
    bool endScreen() { return static_cast<bool>(engine().find("KrajDuelDijalog")); }
};

TEST_F(DuelPads, TwoPadsPlayADuelFromTheMenuToItsEnd) {
    pad(0, "dpdown");  // the first use shows the ring on Start
    for (int i = 0; i < 8 && focused() != "DuelDugme"; ++i) pad(0, i == 0 ? "dpdown" : "dpleft");
    ASSERT_EQ(focused(), "DuelDugme");
    pad(0, "a");
    wait(0.5);
    ASSERT_EQ(zorvel::prikazanDijalog(engine()), 2);
    ASSERT_TRUE(zorvel::flags::PocetniDijalog::duel);

    int games = 0;
    bool inGame = false;
    for (int f = 0; f < 60 * 240 && !endScreen(); ++f) {
        const int d = zorvel::prikazanDijalog(engine());
        if (d == 3 && !inGame) {
            inGame = true;
            ++games;
        }
        if (d == 2) inGame = false;
        InputFrame in;
        // The first player flaps steadily; the second, seldom, so games end.
        if (f % 14 == 0) in.keysDown.push_back(padKey(0, "a"));
        if (f % 50 == 25) in.keysDown.push_back(padKey(1, "a"));
        engine().frame(kFrame, in);
    }
    ASSERT_TRUE(endScreen()) << "after " << games << " games";
    EXPECT_GE(games, 3);
    EXPECT_LE(games, 5);
    // The end screen asks the first player: their pad's A works its focused button.
    pad(0, "dpdown");
    const std::string button = focused();
    EXPECT_TRUE(button == "MenuDugme" || button == "NextDugme") << button;
    pad(0, "a");
    wait(0.6);
    EXPECT_FALSE(endScreen());
}

TEST_F(DuelPads, AnyPadFlapsASingleRound) {
    startRound();
    withoutObstacles();
    wait(0.3);
    const float y = fishPosition().y;
    pad(3, "a");  // any pad flaps a single player's fish
    frames(3);
    EXPECT_GT(fishBody().velocity().y, 0.0f);
    EXPECT_GT(fishPosition().y, y - 0.5f);
}

}  // namespace
