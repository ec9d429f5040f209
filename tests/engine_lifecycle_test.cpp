// Hook order: created, enabled, first run, frame steps, disabled, destroyed.

#include "tests/engine_fixture.hpp"

using namespace platform;
using testing_engine::EngineTest;
using testing_engine::Recorder;

namespace {

// Script hooks write short strings into one shared Recorder through this pointer, and each
// lifecycle test compares the whole list with an exact expected sequence, so a missing, extra or
// misplaced hook fails it. The LifecycleTest constructor sets the pointer, which must happen
// before a script is added, since awake can record during the add itself. Tests then hide, show,
// enable, destroy or copy objects, step frames, and clear the list where earlier hooks would be
// noise. The pause test at the end runs on the bare EngineTest and keeps its own list.
Recorder* rec = nullptr;

class Spy : public Script<Spy> {
public:
    static constexpr const char* kClass = "Spy";
    explicit Spy(std::string name) : id(std::move(name)) {}
    std::string id;
    void awake() override { rec->add(id + ".awake"); }
    void onEnable() override { rec->add(id + ".enable"); }
    void start() override { rec->add(id + ".start"); }
    void update() override { rec->add(id + ".update"); }
    void onDisable() override { rec->add(id + ".disable"); }
    void onDestroy() override { rec->add(id + ".destroy"); }
};

class Early : public Script<Early> {
public:
    static constexpr const char* kClass = "Early";
    // Below the order of Spy, which declares none, so this update runs first even when its object
    // was created later.
    static constexpr int kExecutionOrder = -10;
    void update() override { rec->add("early.update"); }
};

class Remover : public Script<Remover> {
public:
    static constexpr const char* kClass = "Remover";
    // Looks the victim up again in the same step, right after destroying it, to tell deferred
    // removal from immediate removal.
    void update() override {
        destroy(find("victim"));
        rec->add(find("victim") ? "still there" : "gone");
    }
};

// A script class with no frame steps, and a subclass of it that adds both:
// the base's class info says "no update", the subclass's object must still get one.
class Quiet : public Script<Quiet> {
public:
    static constexpr const char* kClass = "Quiet";
};

// Derives from Quiet and not from Script<LoudQuiet>, so it has no class info of its own and
// inherits kClass "Quiet".
class LoudQuiet : public Quiet {
public:
    void update() override { rec->add("loud.update"); }
    void fixedUpdate() override { rec->add("loud.fixedUpdate"); }
};

class LifecycleTest : public EngineTest {
protected:
    Recorder r;
    LifecycleTest() { rec = &r; }
    Spy& spyOn(GameObject& o, std::string id) { return o.add<Spy>(std::move(id)); }
};

using V = std::vector<std::string>;

// Adding to an active object runs awake and enable inside the call, while start waits for the
// first frame. Two frames therefore give one start and two updates.
TEST_F(LifecycleTest, CreatedEnabledThenFirstRunBeforeFirstFrameStep) {
    auto& o = engine.create("o");
    spyOn(o, "a");
    EXPECT_EQ(r.events, (V{"a.awake", "a.enable"}));
    frames(2);
    EXPECT_EQ(r.events, (V{"a.awake", "a.enable", "a.start", "a.update", "a.update"}));
}

// The two switches act separately: showing the object is enough for awake, even with the script
// disabled, but enable, start and update also need the script enabled.
TEST_F(LifecycleTest, DisabledBehaviourIsCreatedButFirstRunsWhenEnabled) {
    auto& o = engine.create("o");
    o.setActive(false);
    auto& s = spyOn(o, "a");
    s.setEnabled(false);
    EXPECT_TRUE(r.events.empty()) << "nothing runs while the object is hidden";
    o.setActive(true);
    EXPECT_EQ(r.events, (V{"a.awake"}));
    frames(1);
    EXPECT_EQ(r.events, (V{"a.awake"}));
    s.setEnabled(true);
    frames(1);
    EXPECT_EQ(r.events, (V{"a.awake", "a.enable", "a.start", "a.update"}));
}

TEST_F(LifecycleTest, HidingAParentDisablesChildrenAtOnceAndShowingEnablesThem) {
    auto& parent = engine.create("parent");
    auto& child = engine.create("child", &parent);
    spyOn(child, "c");
    frames(1);
    r.events.clear();
    parent.setActive(false);
    EXPECT_EQ(r.events, (V{"c.disable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(engine.find("child")) << "lookups see only active objects";
    frames(1);
    EXPECT_EQ(r.events, (V{"c.disable"})) << "a hidden behaviour gets no frame step";
    parent.setActive(true);
    frames(1);
    EXPECT_EQ(r.events, (V{"c.disable", "c.enable", "c.update"})) << "first run happens once only";
}

// The first frame uses up the start hook, so after the clear the second frame holds updates alone.
TEST_F(LifecycleTest, ExecutionOrderPutsLowerFirstRegardlessOfCreation) {
    auto& a = engine.create("a");
    spyOn(a, "a");
    engine.create("b").add<Early>();
    frames(1);
    r.events.clear();
    frames(1);
    EXPECT_EQ(r.events, (V{"early.update", "a.update"}));
}

// The spy's start comes before the physics step, although its object was created last. Quiet adds
// no event.
TEST_F(LifecycleTest, FrameStepsReachOnlyWhatHasThemSubclassesOfScriptsIncluded) {
    engine.create("quiet").add<Quiet>();
    engine.create("loud").add<LoudQuiet>();
    auto& o = engine.create("o");
    spyOn(o, "a");
    r.events.clear();
    engine.frame(0.02);  // one physics step and one frame step
    EXPECT_EQ(r.events, (V{"a.start", "loud.fixedUpdate", "loud.update", "a.update"}));
}

// The victim was created first, so it still gets its update before the remover acts. Disable and
// destroy follow the remover's second lookup, within the same frame.
TEST_F(LifecycleTest, RemovalHappensAtTheEndOfTheFrame) {
    auto& victim = engine.create("victim");
    spyOn(victim, "v");
    engine.create("remover").add<Remover>();
    frames(1);
    EXPECT_EQ(r.events, (V{"v.awake", "v.enable", "v.start", "v.update", "still there", "v.disable", "v.destroy"}));
    EXPECT_FALSE(engine.find("victim"));
}

// The list is not cleared after the template is made, so the single awake and enable pair shows
// that the template's own spy recorded nothing. Both hooks run before any frame is stepped.
TEST_F(LifecycleTest, CopiesOfTemplatesAreNamedCloneAndWakeInsideTheCopy) {
    auto tmpl = makePrefab("Pomoc", [](GameObject& root) { root.add<Spy>("clone"); });
    Obj copy = engine.instantiate(tmpl, {1, 2, 0}, Quat{});
    EXPECT_EQ(copy->name(), "Pomoc(Clone)");
    EXPECT_EQ(copy->transform().position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(r.events, (V{"clone.awake", "clone.enable"}));
    EXPECT_TRUE(engine.find("Pomoc(Clone)"));
}

TEST_F(LifecycleTest, LookupByTagFindsOnlyActiveObjects) {
    auto& a = engine.create("a");
    a.setTag("prepreka");
    auto& b = engine.create("b");
    b.setTag("prepreka");
    b.setActive(false);
    auto found = engine.findAllWithTag("prepreka");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name(), "a");
}

}  // namespace

namespace {

using namespace platform;

// Records into its own list because its test does not use LifecycleTest, so rec would not point to
// a live recorder there.
class PauseSpy : public Script<PauseSpy> {
public:
    static constexpr const char* kClass = "PauseSpy";
    std::vector<bool> seen;
    void onApplicationPause(bool paused) override {
        seen.push_back(paused);
        // The count is 1 at the pause and 2 at the resume, so each call changes the stored value
        // and leaves something to save.
        store().setInt("pauses", static_cast<int>(seen.size()));
    }
};

TEST_F(EngineTest, PauseAndResumeReachBehavioursAndPauseSavesTheStore) {
    auto& spy = engine.create("o").add<PauseSpy>();
    frames(1);
    // Read after the first frame, so a commit made by that frame is not counted as the pause's.
    const int before = store.commits;
    engine.pause(true);
    EXPECT_EQ(store.commits, before + 1) << "what the pause hooks wrote is on disk before the app sleeps";
    engine.pause(false);
    EXPECT_EQ(spy.seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(store.dirty()) << "a resume's writes wait for the end of the next frame";
    frames(1);
    EXPECT_FALSE(store.dirty());
}

}  // namespace
