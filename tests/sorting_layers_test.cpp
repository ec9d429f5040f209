/*
 * Checks how a list of sorting layer names becomes a draw order, where a later name has a higher
 * index and lies nearer the front. The tests go from the name table alone, to an engine nobody has
 * configured, to a host panel shown on an engine with its own layers, and end with the order the
 * running game sets. Where a test builds its own engine, the store and log come first, because the
 * engine is handed pointers to both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sorting_layers.hpp"
#include "platform/hosts/host_screen.hpp"
#include "platform/store/settings_store.hpp"
#include "tests/game_fixture.hpp"

using namespace platform;

TEST(SortingLayers, FollowTheGivenOrderAndPlaceUnknownNamesAtDefault) {
    struct Case {
        const char* what;
        std::vector<std::string> given;
        std::vector<std::string> kept;
        std::vector<std::pair<const char*, int>> index;
    };
    // In the first case Fog, the empty name and lower-case glass all expect 1, the place of
    // Default, so lookup is exact and case matters. With only Sea and Glass given, Default goes in
    // at 0 and moves Sea to 1.
    const Case cases[] = {
        {"three layers", {"Sea", "Default", "Glass"}, {"Sea", "Default", "Glass"},
         {{"Sea", 0}, {"Default", 1}, {"Glass", 2}, {"Fog", 1}, {"", 1}, {"glass", 1}}},
        {"default in front", {"Sea", "Glass", "Default"}, {"Sea", "Glass", "Default"}, {{"Fog", 2}, {"Glass", 1}}},
        {"no default: put back-most", {"Sea", "Glass"}, {"Default", "Sea", "Glass"}, {{"Fog", 0}, {"Sea", 1}, {"Glass", 2}}},
        {"empty and repeated names dropped", {"Sea", "", "Sea", "Default", "Glass", "Default"}, {"Sea", "Default", "Glass"},
         {{"Glass", 2}}},
        {"nothing given", {}, {"Default"}, {{"Sea", 0}, {"Default", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SortingLayers layers;
        // An earlier list has to be in place so that a set which added to it, rather than
        // replacing it, would leave Old among the names.
        layers.set({"Old", "Default"});
        layers.set(c.given);
        EXPECT_EQ(layers.names(), c.kept);
        EXPECT_EQ(layers.front(), c.kept.back());
        for (const auto& [name, at] : c.index) EXPECT_EQ(layers.index(name), at) << name;
    }
}

TEST(SortingLayers, AFreshEngineSortsEverythingAsDefault) {
    MemoryStore store;
    Log log;
    log.setEcho(false);
    Engine engine{{&store, &log}};
    EXPECT_EQ(engine.sortingLayers().names(), std::vector<std::string>{"Default"});
    EXPECT_EQ(engine.sortingLayers().index("Prvi"), engine.sortingLayers().index("Zadnji"));
    EXPECT_EQ(ShapeRenderer{}.sortingLayer, "Default");
}

TEST(SortingLayers, HostPanelsDrawOnTheFrontMostLayerGiven) {
    MemoryStore store;
    Log log;
    log.setEcho(false);
    Engine engine{{&store, &log}};
    engine.sortingLayers().set({"Sea", "Default", "Glass"});
    HostScreen screen;
    Panel panel;
    panel.texts.push_back({"words", {0, 0}});
    screen.show(engine, "banner", panel);

    Obj camera = engine.find("HostScreen banner");
    ASSERT_TRUE(camera);
    std::vector<std::string> layers;
    engine.forEachObject([&](GameObject& o) {
        for (const auto& c : o.components())
            if (auto* r = dynamic_cast<Renderer*>(c.get())) layers.push_back(r->sortingLayer);
    });
    // One text gives two renderers here, and both must carry the last layer of the list, not
    // Default.
    EXPECT_EQ(layers, (std::vector<std::string>{"Glass", "Glass"}));
}

class GameSortingLayers : public testing_game::GameTest {};

TEST_F(GameSortingLayers, TheGameDrawsZadnjiBehindDefaultBehindPrvi) {
    const SortingLayers& layers = engine().sortingLayers();
    EXPECT_LT(layers.index("Zadnji"), layers.index("Default"));
    EXPECT_LT(layers.index("Default"), layers.index("Prvi"));
    EXPECT_EQ(layers.index("Nepoznat"), layers.index("Default"));
    EXPECT_EQ(layers.front(), "Prvi");
}
