// Two SDL virtual gamepads play a duel in a real window under Xvfb, from the
// loading screen through the menu's focus to the end of the duel and on to
// the next: the window script's pad presses go through SDL's virtual pads,
// its hot-plug events and GameController buttons. The second pad is plugged
// in by its first press, in the middle of the first game.

#include "tests/xvfb_session.hpp"

namespace {

using namespace testing_window;

class PadWindow : public XvfbSession {
protected:
    PadWindow() : XvfbSession("1280x1024x24", true) {}
};

bool logSays(const nlohmann::json& dump, const std::string& part) {
    for (auto& l : dump["log"])
        if (l.get<std::string>().find(part) != std::string::npos) return true;
    return false;
}

TEST_F(PadWindow, TwoVirtualPadsPlayADuelFromTheMenuToItsEnd) {
    std::ostringstream s;
    // Continue, then down to the menu's row and left to the duel button, all by pad 0.
    s << "until NastaviDugme\npad 0 a\nuntil StartDugme 5\nframes 5\n"
      << "pad 0 dpdown\nframes 3\npad 0 dpdown\nframes 3\n"
      << "pad 0 dpleft\nframes 3\npad 0 dpleft\nframes 3\npad 0 dpleft\nframes 3\nfocus\n"
      << "pad 0 a\nuntil ProtivnikDugme 3\nwait 0.3\ndump\n";
    // The first player flaps steadily; the second, now and then (first in the first game).
    for (int i = 0; i < 150; ++i) {
        s << "pad 0 a\n";
        if (i >= 8 && i % 3 == 0) s << "pad 1 a\n";
        s << "frames 14\n";
        if (i % 2 == 1) s << "dump\n";
    }
    s << "quit\n";
    Game game = startGame(s.str(), {"--host", "none"});
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.finish(120s), 0) << game.errors();

    auto a = game.answers();
    ASSERT_GE(a.size(), 3u);
    EXPECT_EQ(a[0]["focus"]["focused"], "DuelDugme") << a[0].dump();
    ASSERT_TRUE(a[1].contains("store"));
    EXPECT_TRUE(logSays(a[1], "gamepad 0 connected")) << a[1]["log"].dump();
    EXPECT_TRUE(a[1]["flags"]["PocetniDijalog.duel"].get<bool>()) << "the duel button, pressed by pad";

    bool secondPlugged = false, duelEnded = false;
    int most = 0, previous = 0;
    for (std::size_t i = 2; i < a.size(); ++i) {
        const auto& st = a[i]["store"];
        const int wins = std::max(st.value("BrojPobedaIgrac", 0), st.value("BrojPobedaCPU", 0));
        const int sum = st.value("BrojPobedaIgrac", 0) + st.value("BrojPobedaCPU", 0);
        secondPlugged |= logSays(a[i], "gamepad 1 connected");
        most = std::max(most, wins);
        if (sum < previous) duelEnded = true;  // the end screen was answered: a new duel counts from 0
        previous = sum;
    }
    EXPECT_TRUE(secondPlugged);
    EXPECT_GE(most, 2);
    EXPECT_TRUE(duelEnded) << "the duel's end screen, answered by the first pad, starts the next";
}

}  // namespace
