/*
 * Checks the animation layer from single curves up to state machines. Curves give values at a
 * time, a Clip writes them to channels of objects found by path, Animation plays named clips, and
 * Animator picks a clip from boolean flags. Time moves only through explicit tick() calls, so each
 * expected pose can be worked out by hand from the keys and the ticks before it. Within a test the
 * steps build on each other, so adding or reordering a tick changes the later expectations.
 */
#include <gtest/gtest.h>

#include "platform/anim/animation.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/renderer.hpp"

using namespace platform;

namespace {

// Builds a clip in one expression; curves are given as object path, channel, and keys of time and
// value.
ClipRef clip(std::string name, float length, bool loop, std::vector<Curve> curves) {
    auto c = std::make_shared<Clip>();
    c->name = std::move(name);
    c->length = length;
    c->loop = loop;
    c->curves = std::move(curves);
    return c;
}

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() : engine({&store, &log}) { log.setEcho(false); }

    // Declared before engine, which receives their addresses: members are destroyed in reverse
    // order, so the store and log outlive it.
    MemoryStore store;
    Log log;
    Engine engine;
};

}  // namespace

TEST(Curve, SamplesLinearlyAndClampsAtTheEnds) {
    Curve c;
    c.keys = {{0.0f, 1.0f}, {1.0f, 3.0f}, {2.0f, -1.0f}};
    // Between keys the value is linear: at 0.25 it is 1 + 0.25 * 2 = 1.5, and at 1.5 it is 3 - 0.5
    // * 4 = 1. The times -5 and 9 lie outside the keys and give the first and last value.
    const std::vector<std::pair<float, float>> cases = {
        {-5.0f, 1.0f}, {0.0f, 1.0f}, {0.25f, 1.5f}, {1.0f, 3.0f}, {1.5f, 1.0f}, {2.0f, -1.0f}, {9.0f, -1.0f},
    };
    for (auto [t, want] : cases) EXPECT_FLOAT_EQ(c.sample(t), want) << "t=" << t;

    // A single key leaves no segment to interpolate, so its value holds at every time.
    Curve one;
    one.keys = {{0.5f, 7.0f}};
    EXPECT_FLOAT_EQ(one.sample(0.0f), 7.0f);
    EXPECT_FLOAT_EQ(one.sample(3.0f), 7.0f);
}

TEST_F(AnimationTest, ClipWritesChannelsAlongPathsAndLeavesTheRest) {
    auto& root = engine.create("root");
    auto& a = engine.create("a", &root);
    auto& b = engine.create("b", &a);
    auto& decoy = engine.create("b", &root);  // same name at another depth
    auto& shape = b.add<ShapeRenderer>();
    shape.material().color = {0.1f, 0.2f, 0.3f, 1.0f};
    root.transform().setLocalPosition({5, 6, 7});

    Clip c;
    c.length = 1;
    // Paths are relative to the object the clip is applied to, and an empty path means that object
    // itself. The path a/missing matches nothing and must be passed over without disturbing the
    // other curves.
    c.curves = {
        {"", Channel::PositionY, {{0, 0}, {1, 2}}},
        {"a", Channel::RotationZ, {{0, 0}, {1, 180}}},
        {"a/b", Channel::ScaleX, {{0, 1}, {1, 3}}},
        {"a/b", Channel::ColorG, {{0, 0}, {1, 1}}},
        {"a/missing", Channel::PositionX, {{0, 9}}},
    };
    c.apply(root, 0.5f);

    // Halfway through, Y is 1 while X and Z keep the 5 and 7 set by hand: a curve replaces one
    // component, not the whole vector.
    EXPECT_EQ(root.transform().localPosition(), (Vec3{5, 1, 7}));
    EXPECT_NEAR(a.transform().localRotation().angleZDegrees(), 90.0f, 1e-4f);
    EXPECT_NEAR(a.transform().localRotation().x, 0.0f, 1e-6f);
    EXPECT_NEAR(a.transform().localRotation().y, 0.0f, 1e-6f);
    EXPECT_EQ(b.transform().localScale(), (Vec3{2, 1, 1}));
    // Only green moves, to 0.5; the other three channels keep their starting values.
    EXPECT_EQ(shape.material().color, (Color{0.1f, 0.5f, 0.3f, 1.0f}));
    EXPECT_EQ(decoy.transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(decoy.transform().localPosition(), (Vec3{}));
}

TEST_F(AnimationTest, SlideHoldsAtTheEndAndPlaysBackToTheStart) {
    auto& obstacle = engine.create("obstacle");
    auto& panel = engine.create("panel", &obstacle);
    auto& anim = obstacle.add<Animation>();
    anim.addClip(clip("slide", 0.5f, false, {{"panel", Channel::PositionX, {{0, 0}, {0.5f, -0.6f}}}}));

    ASSERT_TRUE(anim.play("slide"));
    // Asking for an unknown clip returns false and must not stop slide, which the next tick still
    // advances.
    EXPECT_FALSE(anim.play("nope"));
    anim.tick(0.25f);
    EXPECT_NEAR(panel.transform().localPosition().x, -0.3f, 1e-6f);
    // Brings the time to 0.65, past the 0.5 length, so the pose must clamp to the last key.
    anim.tick(0.4f);
    EXPECT_FLOAT_EQ(panel.transform().localPosition().x, -0.6f) << "overshoot lands on the last pose";
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FLOAT_EQ(anim.state("slide")->normalizedTime(), 1.0f);

    panel.transform().setLocalPosition({-0.6f, 0.2f, 0});
    anim.tick(1.0f);
    EXPECT_FLOAT_EQ(panel.transform().localPosition().y, 0.2f) << "a stopped clip writes nothing";

    auto* s = anim.state("slide");
    // Backward play needs a start at the end: from 0.5 a tick of 0.1 leads to 0.4, where X is -0.6
    // * 0.8 = -0.48. The next tick would pass below 0 and clamps there.
    s->speed = -1;
    s->setNormalizedTime(1);
    ASSERT_TRUE(anim.play("slide"));
    anim.tick(0.1f);
    EXPECT_NEAR(panel.transform().localPosition().x, -0.48f, 1e-6f);
    anim.tick(1.0f);
    EXPECT_FLOAT_EQ(panel.transform().localPosition().x, 0.0f);
    EXPECT_FALSE(anim.isPlaying());
}

TEST_F(AnimationTest, PlayingAFinishedClipAgainStartsFromTheOtherEnd) {
    auto& o = engine.create("button");
    auto& anim = o.add<Animation>();
    anim.addClip(clip("press", 1.0f, false, {{"", Channel::ScaleY, {{0, 1}, {1, 0.5f}}}}));
    auto* s = anim.state("press");

    anim.play("press");
    anim.tick(2.0f);
    ASSERT_FALSE(anim.isPlaying());
    anim.play("press");  // forward from the end: restarts at 0
    // A time of 0.25 is possible only if play() went back to 0; continuing from the end would have
    // stayed at 1.
    anim.tick(0.25f);
    EXPECT_FLOAT_EQ(s->time, 0.25f);

    s->speed = -1;
    s->time = 0;
    anim.play("press");  // backward from the start: restarts at the end
    anim.tick(0.25f);
    EXPECT_FLOAT_EQ(s->time, 0.75f);

    s->speed = 1;
    s->setNormalizedTime(0.5f);
    anim.play("press");  // mid-clip: resumes where it is
    // A tick of zero length writes the pose without moving time: halfway between 1 and 0.5 is
    // 0.75.
    anim.tick(0.0f);
    EXPECT_FLOAT_EQ(s->time, 0.5f);
    EXPECT_FLOAT_EQ(o.transform().localScale().y, 0.75f);
}

TEST_F(AnimationTest, PlayStopsOtherClipsAndLoopsWrap) {
    auto& o = engine.create("coin");
    auto& anim = o.add<Animation>();
    anim.addClip(clip("spin", 1.0f, true, {{"", Channel::RotationZ, {{0, 0}, {1, 360}}}}));
    anim.addClip(clip("bob", 1.0f, true, {{"", Channel::PositionY, {{0, 0}, {1, 1}}}}));

    anim.play("spin");
    // Two whole turns and a quarter: 2.25 wraps to 0.25, which is 90 of 360 degrees.
    anim.tick(2.25f);
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_NEAR(anim.state("spin")->time, 0.25f, 1e-5f);
    EXPECT_NEAR(o.transform().localRotation().angleZDegrees(), 90.0f, 1e-3f);

    anim.play("bob");
    EXPECT_FALSE(anim.state("spin")->playing);
    anim.state("bob")->speed = -1;
    // From 0 backward by 0.25 gives -0.25, which wraps to 0.75 in a clip of length 1.
    anim.tick(0.25f);
    EXPECT_NEAR(anim.state("bob")->time, 0.75f, 1e-5f) << "backward loops wrap to the end";
    EXPECT_NEAR(o.transform().localRotation().angleZDegrees(), 90.0f, 1e-3f) << "the stopped clip is left alone";

    anim.stop();
    EXPECT_FALSE(anim.isPlaying());
}

TEST_F(AnimationTest, AlphaFadeReachesTheMaterial) {
    auto& coin = engine.create("coin");
    auto& shape = coin.add<ShapeRenderer>();
    shape.material().color = {0.9f, 0.8f, 0.1f, 1.0f};
    auto& anim = coin.add<Animation>();
    anim.addClip(clip("fade", 0.4f, false, {{"", Channel::ColorA, {{0, 1}, {0.4f, 0}}}}));

    anim.play("fade");
    // A quarter of the 0.4 s fade has passed, so alpha is 0.75; the final check shows that red,
    // green and blue were left alone.
    anim.tick(0.1f);
    EXPECT_NEAR(shape.material().color.a, 0.75f, 1e-6f);
    anim.tick(1.0f);
    EXPECT_EQ(shape.material().color, (Color{0.9f, 0.8f, 0.1f, 0.0f}));
}

TEST_F(AnimationTest, AnimatorFollowsFlagsIntoStatesAndAppliesTheirClips) {
    auto& fish = engine.create("fish");
    auto& body = engine.create("body", &fish);
    auto controller = std::make_shared<AnimatorController>();
    // With no flag set the animator starts in swim, the first state listed. The state still has no
    // clip on purpose.
    controller->states = {
        {"swim", clip("swim", 1.0f, true, {{"body", Channel::PositionY, {{0, 0}, {0.5f, 1}, {1, 0}}}})},
        {"hurt", clip("hurt", 0.5f, false, {{"body", Channel::RotationZ, {{0, 0}, {0.5f, -90}}}})},
        {"still", nullptr},
    };
    // An empty source matches whatever state is current, and all conditions of a transition must
    // hold. The target nowhere is not among the states, to test that case.
    controller->transitions = {
        {"", "hurt", {{"hit", true}}},
        {"hurt", "swim", {{"hit", false}}},
        {"", "still", {{"frozen", true}, {"hit", false}}},
        {"", "nowhere", {{"lost", true}}},
    };
    auto& animator = fish.add<Animator>();
    animator.setController(controller);

    animator.tick(0.25f);
    EXPECT_EQ(animator.currentState(), "swim");
    EXPECT_FLOAT_EQ(body.transform().localPosition().y, 0.5f);
    // The state's time reaches 1.25 and wraps to 0.25.
    animator.tick(1.0f);
    EXPECT_NEAR(animator.stateTime(), 0.25f, 1e-5f) << "looping state wraps";

    animator.setBool("hit", true);
    EXPECT_TRUE(animator.getBool("hit"));
    EXPECT_FALSE(animator.getBool("never set"));
    // Entering hurt restarts the clock, so 0.25 of 0.5 s gives half of -90 degrees.
    animator.tick(0.25f);
    EXPECT_EQ(animator.currentState(), "hurt");
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.25f) << "a new state starts from 0";
    EXPECT_NEAR(body.transform().localRotation().angleZDegrees(), -45.0f, 1e-3f);
    animator.tick(5.0f);
    EXPECT_EQ(animator.currentState(), "hurt") << "a transition to the current state does not restart it";
    EXPECT_NEAR(body.transform().localRotation().angleZDegrees(), -90.0f, 1e-3f) << "a one-shot state holds";

    animator.speed = 2;
    animator.setBool("hit", false);
    // At speed 2 a tick of 0.125 counts as 0.25, which puts swim at the same height as in the
    // first check.
    animator.tick(0.125f);
    EXPECT_EQ(animator.currentState(), "swim");
    EXPECT_FLOAT_EQ(body.transform().localPosition().y, 0.5f);

    animator.setBool("frozen", true);
    animator.tick(0.1f);
    EXPECT_EQ(animator.currentState(), "still");
    EXPECT_FLOAT_EQ(body.transform().localPosition().y, 0.5f) << "a state without a clip holds the pose";

    animator.setBool("lost", true);
    animator.tick(0.1f);
    EXPECT_EQ(animator.currentState(), "still") << "a transition to an unknown state is ignored";
}

TEST_F(AnimationTest, InspectorFields) {
    auto& o = engine.create("o");
    auto& anim = o.add<Animation>();
    anim.addClip(clip("a", 2.0f, false, {}));
    anim.addClip(clip("b", 1.0f, false, {}));
    anim.state("b")->speed = 0.5f;
    anim.play("b");
    anim.tick(1.0f);

    FieldWriter w;
    anim.describeFields(w);
    const auto& f = w.fields();
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0].first, "clips");
    ASSERT_EQ(f[0].second.list.size(), 2u);
    EXPECT_EQ(f[1].second.text, "b");
    // The value 0.5 is both the speed set above and the position of b after 1 s at that speed, in
    // a clip 1 s long.
    EXPECT_DOUBLE_EQ(f[2].second.number, 0.5);
    EXPECT_DOUBLE_EQ(f[3].second.number, 0.5);

    // No controller is set here: flags can be stored and listed without one, each as a pair of
    // name and value.
    auto& animator = o.add<Animator>();
    animator.setBool("dead", true);
    FieldWriter w2;
    animator.describeFields(w2);
    ASSERT_EQ(w2.fields().size(), 3u);
    ASSERT_EQ(w2.fields()[0].second.list.size(), 1u);
    EXPECT_EQ(w2.fields()[0].second.list[0].list[0].text, "dead");
    EXPECT_TRUE(w2.fields()[0].second.list[0].list[1].boolean);
}
