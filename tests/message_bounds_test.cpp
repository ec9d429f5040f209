// Message arguments and process-wide tables are outside input to the step
// that receives them: out-of-range values are cut to what exists and said,
// never used to index past a table.

#include <cmath>

#include "platform/anim/animation.hpp"
#include "round/prepreke_levo_desno.hpp"
#include "scenes/level.hpp"
#include "tests/game_fixture.hpp"

namespace {

using namespace zorvel;
using testing_game::GameTest;

class MessageBoundsTest : public GameTest {
protected:
    PreprekeLevoDesno& layout() { return *engine().find("Prepreke")->get<PreprekeLevoDesno>(); }
    int outOn(const std::vector<platform::Obj>& row) {
        int n = 0;
        for (auto& o : row)
            if (std::abs(o->transform().position().x) < scenes::level::wallInnerX) ++n;
        return n;
    }
};

TEST_F(MessageBoundsTest, ObstacleCountsBeyondTheWallShowTheWholeWallAndAreLogged) {
    const int wall = scenes::level::obstaclesPerWall;
    struct Case {
        bool duel;
        platform::Message<int> message;
        int count;
        int shown;
    } cases[] = {
        {false, msg::kolikoPreprekaDesno, 11, wall}, {false, msg::kolikoPreprekaLevo, 11, wall},
        {false, msg::kolikoPreprekaDesno, 1000000, wall}, {false, msg::kolikoPreprekaLevo, -5, 0},
        {true, msg::kolikoPreprekaDesno, 11, wall},  {true, msg::kolikoPreprekaLevo, 2147483647, wall},
        {true, msg::kolikoPreprekaLevo, -2147483647 - 1, 0},
    };
    for (const auto& c : cases) {
        launch();
        flags::PocetniDijalog::duel = c.duel;
        withoutGravity();
        send("Prepreke", c.message, c.count);
        wait(0.6);
        const auto& l = layout();
        // Single play fills the wall ahead of the message's side; a duel fills both.
        const bool right = c.message.name == msg::kolikoPreprekaDesno.name;
        if (c.duel) {
            EXPECT_EQ(outOn(l.preprekeDesno), c.shown) << c.count;
            EXPECT_EQ(outOn(l.preprekeLevo), c.shown) << c.count;
        } else {
            EXPECT_EQ(outOn(right ? l.preprekeDesno : l.preprekeLevo), c.shown) << c.count;
        }
        EXPECT_TRUE(logHas("is out of range")) << c.count;
        EXPECT_FALSE(logHas("kolikoPrepreka") && logHas("ended")) << c.count;
        for (int k = 0; k < 11; ++k) EXPECT_LE(PreprekeLevoDesno::prepreke[k], 1);
    }
}

// The tables are flags a script may set: the duel shows from its table as
// it stands, single play takes the wall touched in with its own.
TEST_F(MessageBoundsTest, SlotTablesNamingSlotsOutsideTheWallsAreSkipped) {
    constexpr const char* bad = "99,-1,2147483647,3,4,5,6,7,8,9,10";
    flags::PocetniDijalog::duel = true;
    withoutGravity();
    ASSERT_TRUE(PreprekeLevoDesno::nizindekasaDuel.setFromText(bad));
    send("Prepreke", msg::kolikoPreprekaDesno, 5);
    wait(0.6);
    EXPECT_EQ(outOn(layout().preprekeDesno), 2) << "slots 3 and 4 only";
    EXPECT_EQ(outOn(layout().preprekeLevo), 2);

    launch();
    withoutGravity();
    ASSERT_TRUE(PreprekeLevoDesno::nizindekasaLevo.setFromText(bad));
    layout().brojPreprekaLevo = 5;
    send("Prepreke", msg::kolikoPreprekaDesno, 3);
    wait(0.6);
    EXPECT_EQ(outOn(layout().preprekeDesno), 3);
    EXPECT_FALSE(logHas("ended")) << "no step failed";
}

}  // namespace
