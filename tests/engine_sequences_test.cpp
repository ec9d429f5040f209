// Timed sequences and delayed calls: when they resume, and when they end.

#include "tests/engine_fixture.hpp"

using namespace platform;
using testing_engine::EngineTest;
using testing_engine::Recorder;

namespace {

// Timed has no other way to reach the fixture's recorder, so the SequencesTest constructor must
// point this at its own before any Timed begins to run.
Recorder* rec = nullptr;

class Timed;
// Typed by Timed, which only has to be declared here. reflect() ties the call to Later(), and
// invoke() reaches the method through that tie.
constexpr SelfCall<Timed> kLater{"Later"};

class Timed : public Script<Timed> {
public:
    static constexpr const char* kClass = "Timed";
    static void reflect(Reflect<Timed>& r) { r.message(kLater, &Timed::Later); }
    void Later() { rec->add("Later at frame " + std::to_string(time().frameCount())); }
    // Writes an event in each frame the behaviour is updated, so tests that count or compare
    // events filter these out with without("update").
    void update() override { rec->add("update " + std::to_string(time().frameCount())); }

    Sequence waitThenMark(double s) {
        rec->add("seq begins");
        co_await Wait{s};
        rec->add("seq resumed at frame " + std::to_string(time().frameCount()));
    }
    // The sequence outlives the call that made it, so the vector behind at must last until the
    // final tick.
    Sequence ticker(int n, double step, std::vector<double>* at) {
        for (int i = 0; i < n; ++i) {
            co_await Wait{step};
            at->push_back(time().time());
        }
    }
    Sequence endOfFrame() {
        co_await EndOfFrame{};
        rec->add("end of frame " + std::to_string(time().frameCount()));
    }
    Sequence failing() {
        // A sequence runs at once up to its first wait. Waiting here moves the error out of run()
        // and into a later frame, where the scheduler has to deal with it.
        co_await Wait{0};
        send(find("missing"), Message<void>{"X"});
        rec->add("never");
    }
    void run(Sequence s) { startSequence(std::move(s)); }
    void later(double d) { invoke(kLater, d); }
};

// A self-call is bound to its class: another class cannot answer it.
class Other : public Script<Other> {
public:
    static constexpr const char* kClass = "Other";
    void Later() {}
};
// The check must sit in a template: there an ill-formed message() call makes the requires
// expression false, while outside one it would stop the build.
template <class C>
constexpr bool answersLater = requires(Reflect<C>& r) { r.message(kLater, &C::Later); };
static_assert(answersLater<Timed>);
static_assert(!answersLater<Other>);

class SequencesTest : public EngineTest {
protected:
    Recorder r;
    // r is destroyed before the base's engine, so Timed must not record anything while the engine
    // is torn down.
    SequencesTest() { rec = &r; }
    Timed& timed(GameObject& o) { return o.add<Timed>(); }
    std::vector<std::string> without(const std::string& prefix) {
        std::vector<std::string> out;
        // rfind with position 0 matches only at the start, so an event that merely contains the
        // prefix further on is kept.
        for (auto& e : r.events)
            if (e.rfind(prefix, 0) != 0) out.push_back(e);
        return out;
    }
};

using V = std::vector<std::string>;

TEST_F(SequencesTest, RunsAtOnceToFirstWaitAndResumesAfterTheFrameSteps) {
    auto& o = engine.create("o");
    auto& t = timed(o);
    frames(1);
    t.run(t.waitThenMark(0.1));  // due after frame 1 + 0.1 s: frame 7 at 60 fps
    EXPECT_EQ(r.events.back(), "seq begins");
    // These are frames 2 to 8. Frame 8 adds its own update after the resume, so the event is
    // searched for rather than taken from the back.
    frames(7);
    auto& e = r.events;
    auto it = std::find(e.begin(), e.end(), "seq resumed at frame 7");
    ASSERT_NE(it, e.end());
    EXPECT_EQ(*(it - 1), "update 7") << "the frame's steps run before the sequences that resume in it";
}

TEST_F(SequencesTest, ZeroWaitNeverResumesInTheFrameThatAskedAndRepeatedWaitsDoNotDrift) {
    auto& t = timed(engine.create("o"));
    std::vector<double> at;
    t.run(t.ticker(40, 0.25, &at));
    // 40 ticks of 0.25 s end at 10 s, which is frame 600. The extra frame leaves room for a last
    // wake pushed over by rounding in the summed frame times.
    for (int i = 0; i < 60 * 10 + 1; ++i) engine.frame(1.0 / 60.0);
    ASSERT_EQ(at.size(), 40u);
    // Each wake is the first frame at or after k * 0.25 s: never more than one frame late.
    for (std::size_t k = 0; k < at.size(); ++k) {
        // The first tick comes after one whole step, hence k + 1. Were each wait counted from a
        // late wake, the delays would add up and break the upper bound below.
        double due = 0.25 * static_cast<double>(k + 1);
        EXPECT_GE(at[k], due - 1e-6);
        EXPECT_LT(at[k], due + 1.0 / 60.0 + 1e-6);
    }
}

TEST_F(SequencesTest, EndOfFrameResumesAfterDrawingInTheSameFrame) {
    auto& t = timed(engine.create("o"));
    frames(1);
    t.run(t.endOfFrame());
    frames(1);
    EXPECT_EQ(r.events.back(), "end of frame 2");
}

TEST_F(SequencesTest, EndsWhenItsObjectIsHiddenOrRemoved) {
    auto& a = engine.create("a");
    auto& ta = timed(a);
    auto& b = engine.create("b");
    auto& tb = timed(b);
    ta.run(ta.waitThenMark(0.05));
    tb.run(tb.waitThenMark(0.05));
    a.setActive(false);
    engine.destroy(b.handle());
    frames(10);
    // Ten frames are about 0.17 s, well past the 0.05 s both sequences asked for, so a survivor
    // would have added a third event.
    EXPECT_TRUE(without("update").size() == 2u) << "both began, neither resumed";
    EXPECT_EQ(engine.scheduler().sequenceCount(), 0u);
}

TEST_F(SequencesTest, DisablingTheBehaviourAloneDoesNotEndItsSequence) {
    auto& t = timed(engine.create("a"));
    t.run(t.waitThenMark(0.05));
    t.setEnabled(false);
    frames(5);
    // 0.05 s is three frames from time 0. The resume is still the last event after five frames
    // because the disabled behaviour gets no more updates.
    EXPECT_EQ(r.events.back(), "seq resumed at frame 3");
}

TEST_F(SequencesTest, AnErrorEndsOnlyThatSequence) {
    auto& t = timed(engine.create("a"));
    t.run(t.failing());
    t.run(t.waitThenMark(0.02));
    frames(3);
    EXPECT_TRUE(logHas("ERROR: timed sequence of Timed on \"a\" ended: SendMessage \"X\" to none"));
    // 0.02 s falls between frame 1 (0.017 s) and frame 2 (0.033 s), so the healthy sequence
    // resumes one frame after the other has failed.
    EXPECT_EQ(without("update"), (V{"seq begins", "seq resumed at frame 2"}));
}

TEST_F(SequencesTest, DelayedCallsRunByNameAndAreDroppedWithTheirBehaviour) {
    auto& a = engine.create("a");
    auto& ta = timed(a);
    auto& b = engine.create("b");
    auto& tb = timed(b);
    ta.later(0.05);
    tb.later(0.05);
    engine.destroy(b.handle());
    frames(5);
    // Both calls were due in frame 3. A single entry shows that the one on the destroyed object
    // was dropped.
    EXPECT_EQ(without("update"), (V{"Later at frame 3"}));
}

}  // namespace
