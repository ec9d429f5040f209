// Colour themes, played through the game: the background and obstacle blends
// every fifth point, and the trail bubbles' colour by fish.

#include <map>
#include <set>

#include "foundation/store_keys.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "round/menjanje_boje_mehurica.hpp"
#include "round/menjanje_pozadine_kamere.hpp"
#include "round/menjanje_pozadine_prepreka.hpp"
#include "scenes/palettes.hpp"
#include "tests/game_fixture.hpp"

namespace {

using namespace zorvel;
using platform::Color;
using testing_game::GameTest;
namespace palettes = scenes::palettes;

// The four tags together cover the pieces that change colour; the first test checks that each is
// found on at least one object.
constexpr const char* kPieceTags[] = {"prepreka", "gore", "dole", "ostaleprepreke"};

// The background and the obstacles are recoloured by two behaviours on the main camera, and the
// tests read the colours from the materials and the camera themselves. They move the palette on in
// two ways: by a scored wall touch or by the message sent directly.
class ColourThemesTest : public GameTest {
protected:
    platform::GameObject& cameraObject() { return *engine().find("Main Camera"); }
    Color background() { return cameraObject().get<platform::Camera>()->backgroundColor; }
    menjanjePozadineKamere& changer() { return *cameraObject().get<menjanjePozadineKamere>(); }
    menjanjePozadinePrepreka& obstacleChanger() { return *cameraObject().get<menjanjePozadinePrepreka>(); }
    Color colourOf(std::string_view name) { return engine().find(name)->get<platform::Renderer>()->material().color; }
    // The palette entries a blend runs from and to. They are static members, so they outlive the
    // camera object and have to be reset when the main scene loads.
    std::pair<int, int> pair() { return {menjanjePozadineKamere::brojac, menjanjePozadineKamere::brojac1}; }
    // Takes one palette step without any points, which saves flying five walls for each.
    void step() { send("Main Camera", msg::PromeniBojuPozadine, 0); }

    // Every piece the obstacle blender recolours, whatever its tag.
    std::vector<platform::GameObject*> pieces() {
        std::vector<platform::GameObject*> out;
        for (auto tag : kPieceTags)
            for (auto& o : engine().findAllWithTag(tag)) out.push_back(o.get());
        return out;
    }
    // Flies the fish into the next wall with the score one short of `score`.
    void scoreByWall(int score) {
        // A wall touch scores one point, so setting the score one short makes the next touch land
        // on the wanted number.
        fish().progress = score - 1;
        ASSERT_TRUE(untilWallTouch());
        ASSERT_EQ(fish().progress, score);
        // Only the vertical speed is cleared; the horizontal one carries the fish on to the next
        // wall.
        fishBody().setVelocity({fishBody().velocity().x, 0, 0});  // no hop build-up towards the ceiling
    }
};

TEST_F(ColourThemesTest, RoundStartsOnTheFirstEntryOfBothPalettes) {
    EXPECT_EQ(background(), palettes::background()[0]);
    std::set<std::string> tagsSeen;
    for (auto* p : pieces()) {
        EXPECT_EQ(p->get<platform::Renderer>()->material().color, palettes::obstacles()[0]) << p->name();
        // Collecting the tags shows that no group was silently empty, which the colour check alone
        // would let pass.
        tagsSeen.insert(p->tag());
    }
    EXPECT_EQ(tagsSeen.size(), std::size(kPieceTags)) << "walls, ceiling, floor and obstacles all take part";
    EXPECT_EQ(obstacleChanger().SvePreprekeLevoDesno.size(), 20u);
    EXPECT_EQ(obstacleChanger().SvePreprekeOstale.size(), 2u);
}

// Fifth points come from real wall touches; the steps between are sent directly.
TEST_F(ColourThemesTest, StepsWalkThePalettePairsAndWrapAfterTheTwentyThird) {
    // The long flight to score 120 would end early on a spike or the floor.
    withoutObstacles();
    withoutGravity();
    startRound();
    scoreByWall(5);
    EXPECT_EQ(pair(), std::make_pair(1, 2));
    // The touch comes in a physics step, so the blend's first frame is the touch's own.
    EXPECT_EQ(background(), palettes::background()[1]);
    // Each row is a count of steps since the round began and the pair expected after it: step 12
    // blends from entry 12 to 13.
    const std::pair<int, std::pair<int, int>> expected[] = {
        {2, {2, 3}}, {3, {3, 4}}, {12, {12, 13}}, {22, {22, 23}}, {23, {23, 24}}};
    // The wall touch at 5 points already made the first step.
    int sent = 1;
    for (auto [message, want] : expected) {
        while (sent < message) {
            step();
            ++sent;
        }
        EXPECT_EQ(pair(), want) << "message " << message;
    }
    // Longer than the one-second blend, so the last pair (23, 24) has come to rest on entry 24.
    wait(1.1);
    EXPECT_EQ(background(), palettes::background()[24]);

    // 120 / 5 = 24: this step would need an entry 25, so the pair goes back to (0, 1).
    scoreByWall(120);  // the 24th step
    EXPECT_EQ(pair(), std::make_pair(0, 1));
    EXPECT_EQ(background(), palettes::background()[0]) << "the wrap opens on entry 0";
    step();
    EXPECT_EQ(pair(), std::make_pair(1, 2));
}

TEST_F(ColourThemesTest, BlendOpensOnFromAndLandsExactlyOnToAfterOneSecondWithTheObstaclesInStep) {
    const auto& bg = palettes::background();
    const auto& ob = palettes::obstacles();
    // The first step gives (1, 2), not (0, 1): the background jumps from entry 0 to entry 1 and
    // blends on from there.
    step();  // (1, 2)
    frames(1);
    EXPECT_EQ(background(), bg[1]);
    for (auto* p : pieces()) EXPECT_EQ(p->get<platform::Renderer>()->material().color, ob[1]) << p->name();

    const double began = engine().time().time();
    double ended = -1;
    while (engine().time().time() < began + 1.5) {
        // Read before the frame runs, because a frame paints with the current t and then advances
        // it; the value after the frame belongs to the next colour.
        const float t = changer().t;
        EXPECT_EQ(obstacleChanger().t, t);
        frames(1);
        // The closing frame sets the end colour and puts t back to 0, so the mid-blend formula no
        // longer applies and the loop leaves before it.
        if (!changer().promeniBoju) {
            ended = engine().time().time();
            break;
        }
        // Mid-blend both sit at the same point between their entries.
        EXPECT_EQ(background(), platform::lerp(bg[1], bg[2], t));
        EXPECT_EQ(colourOf("preprekaL4"), platform::lerp(ob[1], ob[2], t));
        EXPECT_EQ(colourOf("gore"), colourOf("preprekaL4"));
    }
    ASSERT_GT(ended, 0) << "the blend ended";
    // Two frames of slack, as the end can only be noticed on a frame.
    EXPECT_NEAR(ended - began, 1.0, 2 * kFrame);
    EXPECT_EQ(background(), bg[2]);
    for (auto* p : pieces()) EXPECT_EQ(p->get<platform::Renderer>()->material().color, ob[2]) << p->name();
    EXPECT_FALSE(menjanjePozadineKamere::menjanjebojePrepreka);
    // Left at 0 so that the next blend starts from its beginning.
    EXPECT_EQ(changer().t, 0.0f);

    wait(0.5);  // nothing moves between blends
    EXPECT_EQ(background(), bg[2]);
    EXPECT_EQ(colourOf("dole"), ob[2]);
}

// A step does not restart a running blend. About halfway from entry 1 to 2, the pair becomes (2,
// 3) while t stays near 0.5, so the colour jumps to the midpoint of the new pair and needs only
// the other half second.
TEST_F(ColourThemesTest, StepDuringABlendSwitchesThePairAndKeepsItsProgress) {
    const auto& bg = palettes::background();
    const auto& ob = palettes::obstacles();
    step();
    wait(0.5);
    const float t = changer().t;
    ASSERT_GT(t, 0.4f);
    ASSERT_LT(t, 0.6f);
    step();
    const double switched = engine().time().time();
    EXPECT_EQ(pair(), std::make_pair(2, 3));
    frames(1);
    EXPECT_EQ(background(), platform::lerp(bg[2], bg[3], t));
    EXPECT_EQ(colourOf("preprekaD0"), platform::lerp(ob[2], ob[3], t));
    ASSERT_TRUE(until([&] { return !changer().promeniBoju; }, 1.0));
    EXPECT_LT(engine().time().time() - switched, 0.6) << "finishes the remaining half, not a whole second more";
    EXPECT_EQ(background(), bg[3]);
    EXPECT_EQ(colourOf("preprekaD0"), ob[3]);
}

// Three steps bring the statics to (3, 4); without a reset on load, the new scene would go on from
// there.
TEST_F(ColourThemesTest, LoadOfTheMainSceneStartsThePaletteOver) {
    for (int i = 0; i < 3; ++i) step();
    wait(1.1);
    EXPECT_EQ(pair(), std::make_pair(3, 4));
    engine().loadScene(zorvel::scene::glavna);
    frames(2);
    EXPECT_EQ(pair(), std::make_pair(0, 1));
    EXPECT_EQ(background(), palettes::background()[0]);
    step();
    EXPECT_EQ(pair(), std::make_pair(1, 2));
}

TEST_F(ColourThemesTest, PiecesHiddenWhenTheBlenderFirstRunsAreNeverRecoloured) {
    // A fresh main scene whose behaviours have not had their first run yet.
    engine().loadScene(zorvel::scene::glavna);
    // Brings the new scene in without running a frame, which leaves a gap to hide pieces before
    // the blender gathers them.
    engine().applyPendingLoad();
    const char* hidden[] = {"preprekaD3", "gore", "levo"};
    for (auto name : hidden) engine().find(name)->setActive(false);
    platform::Obj floor = engine().find("dole");
    floor->setActive(false);
    floor->setActive(true);  // hidden and shown again before the first run: still counts
    frames(1);
    // Shown again before the step, so their colour stays put because they were missed at the first
    // run, not because they are hidden during the blend.
    for (auto name : hidden) engine().forEachObject([&](platform::GameObject& o) {
        if (o.name() == name) o.setActive(true);
    });

    // One step blends from entry 1 to 2, so the gathered pieces end on entry 2 and the missed ones
    // keep entry 0.
    step();
    wait(1.1);
    for (auto name : hidden) EXPECT_EQ(colourOf(name), palettes::obstacles()[0]) << name;
    for (auto name : {"preprekaD2", "dole", "desno", "preprekaL3"})
        EXPECT_EQ(colourOf(name), palettes::obstacles()[2]) << name;
}

TEST_F(ColourThemesTest, BubblesTakeTheChosenFishsColour) {
    // The fallback colour, shared by the rows where the choice is not owned or lies outside 1 to
    // 50.
    const Color fishOne = Color::bytes(243, 89, 13);
    struct Case {
        int fish;
        bool owned;
        Color colour;
    } cases[] = {
        {16, true, Color::bytes(243, 89, 13)}, {17, true, Color::bytes(0, 0, 0)},  {33, true, Color::bytes(249, 107, 141)},
        {34, true, Color::bytes(39, 0, 251)},  {50, true, Color::bytes(135, 0, 0)}, {1, true, fishOne},
        // A choice that is no owned fish reads as fish 1.
        {17, false, fishOne},                  {0, true, fishOne},                  {51, true, fishOne},
        {-3, true, fishOne},
    };
    for (auto c : cases) {
        launch();
        store().setInt(keys::kojaRibicaIzabrana, c.fish);
        // Ownership is a key for each fish that holds the fish's own number; without it, fish 17
        // counts as not bought and gives fish 1's colour.
        if (c.owned) store().setInt(keys::zadnjaKupljenaRibaR(c.fish), c.fish);
        store().setInt(keys::RibicazaDuel, 14);  // not the key the player's bubbles read
        // Has the choice read again, since it was stored after the launch.
        send(names::SveRibe, msg::PodesiIzaRibe);
        startRound();  // the first bubble of the trail is made at once
        platform::GameObject* bubble = nullptr;
        engine().forEachObject([&](platform::GameObject& o) {
            // Looks for a name that begins with Mehuric and carries the clone mark, which leaves
            // out the prefab itself.
            if (o.name().find("(Clone)") != std::string::npos && o.name().rfind("Mehuric", 0) == 0) bubble = &o;
        });
        ASSERT_NE(bubble, nullptr) << c.fish;
        Color got = bubble->get<platform::Renderer>()->material().color;
        // Alpha is left out of the comparison: the rule tested here is about the hue alone.
        EXPECT_EQ(got.r, c.colour.r) << "fish " << c.fish;
        EXPECT_EQ(got.g, c.colour.g) << "fish " << c.fish;
        EXPECT_EQ(got.b, c.colour.b) << "fish " << c.fish;
        EXPECT_EQ(store().getInt(keys::kojaRibicaIzabrana), c.fish) << "the stored choice is left alone";
    }
}

TEST_F(ColourThemesTest, OpponentBubblesReadTheDuelFish) {
    // A minimal stand-alone bubble with just a renderer and the colour behaviour, so no duel has
    // to be played.
    auto opponentBubble = platform::makePrefab("MehuricCPU", [](platform::GameObject& b) {
        b.add<platform::ShapeRenderer>();
        b.add<menjanjeBojeMehurica1>();
    });
    // The player's choice is set to fish 1, whose colour is in none of the rows, so reading the
    // wrong key would show.
    store().setInt(keys::kojaRibicaIzabrana, 1);
    struct Case {
        int fish;
        Color colour;
    } cases[] = {{45, Color::bytes(250, 67, 60)}, {29, Color::bytes(96, 161, 196)}, {0, Color{1, 1, 1, 1}}};
    // Fish 0 gives plain white here, unlike the player's bubbles, which fall back to fish 1.
    for (auto c : cases) {
        store().setInt(keys::RibicazaDuel, c.fish);
        platform::Obj b = engine().instantiate(opponentBubble, {}, {});
        // Checked with no frame in between: the colour must be set while the bubble is being
        // created.
        EXPECT_EQ(b->get<platform::Renderer>()->material().color, c.colour) << c.fish;
    }
}

}  // namespace
