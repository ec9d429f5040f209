// World poses are kept between asks: each case changes something the kept
// pose was composed from and checks the next ask sees it.

#include "tests/engine_fixture.hpp"

using namespace platform;
using testing_engine::EngineTest;

namespace {

// root at x 10, mid 1 further, leaf 2 above: the leaf stands at (11, 2).
struct Chain {
    GameObject &root, &mid, &leaf;
};
Chain makeChain(Engine& engine) {
    auto& root = engine.create("root");
    auto& mid = engine.create("mid", &root);
    auto& leaf = engine.create("leaf", &mid);
    root.transform().setLocalPosition({10, 0, 0});
    mid.transform().setLocalPosition({1, 0, 0});
    leaf.transform().setLocalPosition({0, 2, 0});
    return {root, mid, leaf};
}

TEST_F(EngineTest, WorldPoseFollowsEveryTransformUpTheChain) {
    auto [root, mid, leaf] = makeChain(engine);
    EXPECT_EQ(leaf.transform().position(), (Vec3{11, 2, 0}));
    EXPECT_EQ(leaf.transform().position(), (Vec3{11, 2, 0}));  // asked again: the same

    root.transform().setLocalPosition({20, 0, 0});  // two levels up
    EXPECT_EQ(leaf.transform().position(), (Vec3{21, 2, 0}));
    mid.transform().setLocalScale({2, 2, 2});
    EXPECT_EQ(leaf.transform().position(), (Vec3{21, 4, 0}));
    EXPECT_EQ(leaf.transform().lossyScale(), (Vec3{2, 2, 2}));
    leaf.transform().setPosition({0, 0, 0});  // written in world space
    EXPECT_EQ(leaf.transform().position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(leaf.transform().localPosition(), (Vec3{-10.5f, 0, 0}));
}

TEST_F(EngineTest, WorldPoseOfAnObjectTakenFromItsParentIsItsOwn) {
    auto [root, mid, leaf] = makeChain(engine);
    Obj midHandle = mid.handle();
    EXPECT_EQ(leaf.transform().position(), (Vec3{11, 2, 0}));

    // Removed, it leaves its parent; the kept handles still reach it.
    std::shared_ptr<GameObject> keep = midHandle->shared_from_this();
    engine.destroy(midHandle);
    frames(1);
    ASSERT_EQ(keep->parent(), nullptr);
    EXPECT_EQ(keep->transform().position(), (Vec3{1, 0, 0}));
    // One move of the leaf brings its chain's version back to what it was
    // under the old parent: the kept pose must not come back with it.
    GameObject& kept = *keep->children().front();
    kept.transform().setLocalPosition({0, 3, 0});
    EXPECT_EQ(kept.transform().position(), (Vec3{1, 3, 0}));
}

}  // namespace
