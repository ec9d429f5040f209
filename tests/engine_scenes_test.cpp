// Scene loads: by name and build number, at the end of the frame, with survivors.

#include "tests/engine_fixture.hpp"

using namespace platform;
using testing_engine::EngineTest;
using testing_engine::Recorder;

namespace {

// Builds two small scenes whose scripts log what they see, then compares that log and the engine's
// own answers around each load. A request only notes the load; applyPendingLoad() or the end of a
// frame carries it out. Scripts made by a scene builder reach the fixture's recorder through this
// pointer, which the fixture's constructor sets before a scene can be built.
Recorder* rec = nullptr;

class Keeper : public Script<Keeper> {
public:
    static constexpr const char* kClass = "Keeper";
    void awake() override { keepAcrossLoads(); }
    void onDestroy() override { rec->add("keeper destroyed"); }
};

// Sees its neighbour during awake: the whole scene exists before the first awake.
class Looker : public Script<Looker> {
public:
    static constexpr const char* kClass = "Looker";
    void awake() override { rec->add(find("later") ? "saw later" : "missed later"); }
    void onDestroy() override { rec->add("looker destroyed"); }
};

class Loader : public Script<Loader> {
public:
    static constexpr const char* kClass = "Loader";
    // The name is read right after the request, so the log shows that the old scene stays live for
    // the rest of the update.
    void update() override {
        loadScene("glavna");
        rec->add("scene still " + engine().sceneName());
    }
};

class ScenesTest : public EngineTest {
protected:
    Recorder r;
    ScenesTest() {
        rec = &r;
        // Registration order gives the build number: prva is 0 and glavna is 1.
        engine.registerScene("prva", [](Engine& e) {
            e.create("Zvuci").add<Keeper>();
            e.create("loader").add<Loader>();
        });
        engine.registerScene("glavna", [](Engine& e) {
            // Looker is added before "later" exists, so it logs "saw later" only if awake is held
            // back until the builder has finished.
            e.create("looker").add<Looker>();
            e.create("later");
        });
    }
};

TEST_F(ScenesTest, LoadTakesEffectAfterTheFrameAndKeptObjectsSurvive) {
    engine.loadScene(0);
    // Carries the load out without running a frame, so Loader has not updated yet and prva is
    // still live below.
    engine.applyPendingLoad();
    EXPECT_EQ(engine.sceneName(), "prva");
    Obj zvuci = engine.find("Zvuci");
    frames(1);
    EXPECT_EQ(r.events.front(), "scene still prva");
    EXPECT_EQ(engine.sceneName(), "glavna");
    EXPECT_EQ(engine.sceneBuildIndex(), 1);
    EXPECT_TRUE(engine.find("Zvuci"));
    EXPECT_EQ(engine.find("Zvuci"), zvuci) << "the same object, not a new one";
    EXPECT_FALSE(engine.find("loader"));
    EXPECT_EQ(r.events.back(), "saw later");

    engine.loadScene("glavna");  // reload: only the scene's own objects go
    frames(1);
    EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "looker destroyed"), 1);
    EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "keeper destroyed"), 0);
    EXPECT_EQ(engine.find("Zvuci"), zvuci);
}

TEST_F(ScenesTest, BackgroundLoadBecomesLiveAtTheEndOfTheNextFrame) {
    engine.loadScene("prva");
    engine.applyPendingLoad();
    auto op = engine.loadSceneAsync("glavna");
    EXPECT_FALSE(op->done);
    EXPECT_EQ(engine.sceneName(), "prva");
    engine.frame(1.0 / 60);
    EXPECT_TRUE(op->done);
    EXPECT_EQ(engine.sceneName(), "glavna");
}

TEST_F(ScenesTest, UnknownSceneIsAClearError) {
    EXPECT_THROW(engine.loadScene("nema"), std::runtime_error);
    // Only 0 and 1 are registered. The throw comes from the request itself, not from the later
    // load.
    EXPECT_THROW(engine.loadScene(5), std::runtime_error);
}

}  // namespace
