// The delayed remover and the sorting-layer behaviours, on a bare engine.

#include <functional>

#include "platform/render/renderer.hpp"
#include "round/scene_utilities.hpp"
#include "tests/engine_fixture.hpp"

namespace {

using namespace zorvel;
using testing_engine::EngineTest;

// Steps an engine frame by frame and checks when scene behaviours take effect. One case sends a
// message to a remover and looks for its object on either side of the delay. The other adds each
// layer behaviour to an object with two renderers and checks the renderers around a single frame.
class SceneUtilitiesTest : public EngineTest {
protected:
    // The 1e-9 slack absorbs rounding in the summed frame times; without it a clock a hair short
    // of t would run one frame too many.
    void waitUntil(double t) {
        while (engine.time().time() < t - 1e-9) engine.frame(1.0 / 60.0);
    }
};

TEST_F(SceneUtilitiesTest, UnistiRemovesItsObjectTwoTenthsOfASecondLater) {
    auto& target = engine.create("Tekst");
    auto& holder = engine.create("Brisac");
    holder.add<unistise>().objekat = target.handle();
    frames(3);
    const double at = engine.time().time();
    engine.send(holder.handle(), "Unisti");
    // Frames are 1/60 s, so this stops after 11 of them, at about 0.183 s; the twelfth reaches 0.2
    // s.
    waitUntil(at + 0.18);  // the last frame before 0.2 s
    EXPECT_TRUE(engine.find("Tekst"));
    waitUntil(at + 0.2);
    EXPECT_FALSE(engine.find("Tekst"));
    EXPECT_TRUE(engine.find("Brisac")) << "only its object goes";
}

TEST_F(SceneUtilitiesTest, LayerBehavioursSetTheFirstRendererOnTheirFirstRun) {
    struct Case {
        const char* name;
        std::function<void(platform::GameObject&)> add;
        std::string before;  // the renderer's layer as the scene made it
        std::string layer;
        int order;
    } cases[] = {
        {"TextLayer as set", [](auto& o) { o.template add<TextLayer>(); }, "Prvi", "Default", 0},
        {"TextLayer chosen",
         [](auto& o) {
             auto& l = o.template add<TextLayer>();
             l.NazivLayera = "Zadnji";
             l.sortingOrder = 3;
         },
         "Prvi", "Zadnji", 3},
        {"ispredSvega", [](auto& o) { o.template add<ispredSvega>(); }, "Default", "Prvi", 7},
        {"izaSvega", [](auto& o) { o.template add<izaSvega>(); }, "Prvi", "Zadnji", 7},
    };
    for (auto& c : cases) {
        auto& o = engine.create(c.name);
        auto& first = o.add<platform::TextLabel>();
        first.sortingLayer = c.before;
        // A 7 that survives shows the behaviour left the order alone; TextLayer overwrites it with
        // 0 or 3.
        first.sortingOrder = 7;
        auto& second = o.add<platform::ShapeRenderer>();
        second.sortingOrder = 9;
        c.add(o);
        EXPECT_EQ(first.sortingLayer, c.before) << c.name << ": not before the first run";
        frames(1);
        EXPECT_EQ(first.sortingLayer, c.layer) << c.name;
        EXPECT_EQ(first.sortingOrder, c.order) << c.name;
        EXPECT_EQ(second.sortingLayer, "Default") << c.name;
        EXPECT_EQ(second.sortingOrder, 9) << c.name;
    }
}

}  // namespace
