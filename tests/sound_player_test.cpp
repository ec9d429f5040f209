// The sound player through the game ("Zvuci" from the first scene): its
// switch, and which sound each number plays.

#include "tests/game_fixture.hpp"

namespace {

using namespace zorvel;
using testing_game::GameTest;

class SoundPlayerTest : public GameTest {};

TEST_F(SoundPlayerTest, SoundOffPlaysNothingAndASkippedSoundIsNotPlayedLater) {
    ASSERT_TRUE(engine().find(names::Zvuci)) << "carried over from the first scene";
    flags::prvascena::ukljmuz = false;
    engine().audio().takePlayed();
    send(names::Zvuci, msg::PustiZvuk, 9);
    EXPECT_TRUE(engine().audio().takePlayed().empty());

    flags::prvascena::ukljmuz = true;
    frames(1);
    EXPECT_TRUE(engine().audio().takePlayed().empty());
    send(names::Zvuci, msg::PustiZvuk, 9);
    EXPECT_EQ(engine().audio().takePlayed(), (std::vector<std::string>{"flap"}));
}

// Each sound number plays the clip of its event, as the game's table of sound
// numbers lists them; numbers outside 1-10 play nothing.
TEST_F(SoundPlayerTest, EachNumberPlaysTheSoundOfItsEvent) {
    const std::pair<int, const char*> table[] = {
        {1, "choose"},     // a fish chosen or bought
        {2, "click"},      // a button pressed
        {3, "death"},      // a fish dies
        {4, "denied"},     // not enough coins for a fish
        {5, "duelEnd"},    // a duel ends
        {6, "duelWinner"}, // the winner of a duel game shown
        {7, "coin"},       // a coin taken
        {8, "spare"},      // not used by the game
        {9, "flap"},       // a flap, the start of a flight
        {10, "wall"},      // a wall touch
    };
    engine().audio().takePlayed();
    for (auto [number, clip] : table) {
        send(names::Zvuci, msg::PustiZvuk, number);
        EXPECT_EQ(engine().audio().takePlayed(), std::vector<std::string>{clip}) << number;
    }
    for (int outside : {0, 11, -1}) {
        send(names::Zvuci, msg::PustiZvuk, outside);
        EXPECT_TRUE(engine().audio().takePlayed().empty()) << outside;
    }
}

}  // namespace
