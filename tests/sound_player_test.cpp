// The sound player's switch, through the game: "Zvuci" from the first scene.

#include "scenes/sound_bank.hpp"
#include "tests/game_fixture.hpp"

namespace {

using namespace zorvel;
using testing_game::GameTest;

class SoundPlayerTest : public GameTest {};

TEST_F(SoundPlayerTest, SoundOffPlaysNothingAndASkippedSoundIsNotPlayedLater) {
    ASSERT_TRUE(engine().find(names::Zvuci)) << "carried over from the first scene";
    flags::prvascena::ukljmuz = false;
    // Taking the list also empties it, so clips from loading the scene are not counted against the
    // send below.
    engine().audio().takePlayed();
    send(names::Zvuci, msg::PustiZvuk, 9);
    EXPECT_TRUE(engine().audio().takePlayed().empty());

    flags::prvascena::ukljmuz = true;
    frames(1);
    EXPECT_TRUE(engine().audio().takePlayed().empty());
    send(names::Zvuci, msg::PustiZvuk, 9);
    // PustiZvuk counts sounds from 1 and the clip list from 0: 9 means index 8.
    EXPECT_EQ(engine().audio().takePlayed(), (std::vector<std::string>{scenes::soundNumberClips()[8]}));
}

}  // namespace
