// How a fish reads a contact: the three fish share one sorting, walls by
// name and the rest by tag, and the game's own playfield must agree with it.

#include <string>

#include "foundation/names.hpp"
#include "round/fish_motion.hpp"
#include "scenes/level.hpp"
#include "tests/game_fixture.hpp"

namespace {

using zorvel::fish::Touch;
using zorvel::fish::deadly;
using zorvel::fish::sortContact;

TEST(FishMotion, ContactsSortWallsByNameAndTheRestByTag) {
    struct Case {
        const char* name;
        const char* tag;
        Touch touch;
    } cases[] = {
        {"levo", "ostaleprepreke", Touch::LeftWall},   // walls carry the shared tag of the other pieces
        {"desno", "ostaleprepreke", Touch::RightWall},
        {"levo", "prepreka", Touch::LeftWall},         // the name wins
        {"preprekaL3", "prepreka", Touch::Obstacle},
        {"gore", "gore", Touch::Ceiling},
        {"dole", "dole", Touch::Floor},
        {"slab", "gore", Touch::Ceiling},              // the tag decides, whatever the name
        {"gore", "", Touch::Other},
        {"dole", "Untagged", Touch::Other},
        {"Pomoc(Clone)", "pomoc", Touch::Other},       // a coin is a trigger, not a hit
        {"CPURiba", "", Touch::Other},                 // the other fish
        {"Levo", "Prepreka", Touch::Other},            // names and tags are exact
    };
    for (const Case& c : cases) EXPECT_EQ(sortContact(c.name, c.tag), c.touch) << c.name << " / " << c.tag;

    for (Touch t : {Touch::Obstacle, Touch::Ceiling, Touch::Floor}) EXPECT_TRUE(deadly(t));
    for (Touch t : {Touch::Other, Touch::LeftWall, Touch::RightWall}) EXPECT_FALSE(deadly(t));
}

class FishMotionInGame : public testing_game::GameTest {};

// The fish find the ceiling and floor by tag, the walls by name: every piece
// of the playfield a fish can hit must sort as what it is.
TEST_F(FishMotionInGame, EveryPieceOfThePlayfieldSortsAsWhatItIs) {
    int walls = 0, slabs = 0, obstacles = 0;
    engine().forEachObject([&](platform::GameObject& o) {
        const std::string& name = o.name();
        const Touch t = sortContact(name, o.tag());
        if (name == zorvel::names::levo || name == zorvel::names::desno) {
            EXPECT_EQ(t, name == zorvel::names::levo ? Touch::LeftWall : Touch::RightWall);
            ++walls;
        } else if (name == "gore" || name == "dole") {
            EXPECT_EQ(t, name == "gore" ? Touch::Ceiling : Touch::Floor);
            ++slabs;
        } else if (name.rfind("preprekaL", 0) == 0 || name.rfind("preprekaD", 0) == 0) {
            EXPECT_EQ(t, Touch::Obstacle) << name;
            ++obstacles;
        }
    });
    EXPECT_EQ(walls, 2);
    EXPECT_EQ(slabs, 2);
    EXPECT_EQ(obstacles, 2 * scenes::level::obstaclesPerWall);
}

}  // namespace
