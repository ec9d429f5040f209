// A whole seeded round steered by the autopilot reaches the fast bands.

#include "tests/autopilot.hpp"
#include "tests/game_fixture.hpp"

namespace {

using testing_game::Autopilot;
using testing_game::GameTest;

class AutopilotTest : public GameTest {
protected:
    // Plays until the round ends or `seconds` pass; returns the score.
    int play(double seconds) {
        Autopilot pilot;
        startRound();
        const double end = engine().time().time() + seconds;
        while (!zorvel::KontrolaRibe::KrajIgre && engine().time().time() < end) {
            platform::InputFrame in;
            if (pilot.decide(engine())) {
                in.pointerPressed = true;
                in.pointerPosition = platform::Vec2{270, 480};
            }
            engine().frame(kFrame, in);
        }
        return fish().progress;
    }
};

TEST_F(AutopilotTest, SeededRoundReachesTheFastBands) {
    launch(7);
    const int score = play(240);
    EXPECT_GT(score, 25);
}

}  // namespace
