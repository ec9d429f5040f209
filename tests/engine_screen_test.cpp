// A change of the screen's pixel size reaches every woken behaviour at once.

#include "tests/engine_fixture.hpp"

using namespace platform;
using testing_engine::EngineTest;
using testing_engine::Recorder;

namespace {

// Resizes the screen directly and compares the order and the sizes that the scripts' hooks log. No
// frame is run here: resize() has called the hooks by the time it returns. The scripts write
// through this pointer, which the fixture's constructor aims at its own recorder.
Recorder* rec = nullptr;

class SizeSpy : public Script<SizeSpy> {
public:
    static constexpr const char* kClass = "SizeSpy";
    explicit SizeSpy(std::string name) : id(std::move(name)) {}
    std::string id;
    void onScreenResize() override {
        rec->add(id + " " + std::to_string(screen().width()) + "x" + std::to_string(screen().height()));
    }
};

class EarlySizeSpy : public Script<EarlySizeSpy> {
public:
    static constexpr const char* kClass = "EarlySizeSpy";
    // A negative order puts it ahead of the SizeSpy objects, although the test creates it after
    // the three that log.
    static constexpr int kExecutionOrder = -10;
    void onScreenResize() override { rec->add("early"); }
};

// Squares the screen whenever it is not square.
class Squarer : public Script<Squarer> {
public:
    static constexpr const char* kClass = "Squarer";
    // The squareness test ends the chain: the resize made here brings this hook a second call,
    // which finds 300x300 and changes nothing.
    void onScreenResize() override {
        rec->add("squarer");
        if (screen().width() != screen().height()) screen().resize(screen().width(), screen().width());
    }
};

class ScreenHookTest : public EngineTest {
protected:
    Recorder r;
    ScreenHookTest() { rec = &r; }
};

using V = std::vector<std::string>;

TEST_F(ScreenHookTest, EveryWokenBehaviourHearsInExecutionOrderEnabledOrNot) {
    engine.create("shown").add<SizeSpy>("shown");
    engine.create("off").add<SizeSpy>("off").setEnabled(false);
    auto& hidden = engine.create("hidden");
    hidden.add<SizeSpy>("hidden");
    hidden.setActive(false);  // woke while shown
    engine.create("early").add<EarlySizeSpy>();
    // Never shown, so never woken: it fits itself when it wakes.
    auto& later = engine.create("later");
    // Hidden before the script is added, so awake never runs; "hidden" above does the two steps
    // the other way round.
    later.setActive(false);
    later.add<SizeSpy>("later");

    engine.screen().resize(800, 600);
    EXPECT_EQ(r.events, (V{"early", "shown 800x600", "off 800x600", "hidden 800x600"}));
    r.events.clear();
    // The same size again starts no round, or the list below would also hold 800x600 entries.
    engine.screen().resize(800, 600);
    engine.screen().resize(0, -5);  // no screen is smaller than a pixel
    EXPECT_EQ(r.events, (V{"early", "shown 1x1", "off 1x1", "hidden 1x1"}));
    EXPECT_EQ(engine.screen().width(), 1);
}

TEST_F(ScreenHookTest, ResizeInsideTheHookGetsARoundOfItsOwn) {
    engine.create("sq").add<Squarer>();
    engine.create("spy").add<SizeSpy>("spy");
    engine.screen().resize(300, 500);
    // The inner resize does not nest: the first round finishes, with spy already reading 300x300,
    // and then the second begins. Nested rounds would log two squarers in a row.
    EXPECT_EQ(r.events, (V{"squarer", "spy 300x300", "squarer", "spy 300x300"}));
    EXPECT_EQ(engine.screen().height(), 300);
}

class Thrower : public Script<Thrower> {
public:
    static constexpr const char* kClass = "Thrower";
    void onScreenResize() override { throw std::runtime_error("no fit"); }
};

TEST_F(ScreenHookTest, AFailingHookEndsOnlyItself) {
    // Created first, so that it throws before spy has had its turn.
    engine.create("t").add<Thrower>();
    engine.create("spy").add<SizeSpy>("spy");
    engine.screen().resize(640, 480);
    EXPECT_EQ(r.events, (V{"spy 640x480"}));
    EXPECT_TRUE(logHas("onScreenResize of Thrower on \"t\" ended: no fit"));
}

}  // namespace
