// Messages by name: who receives them, in what order, and what a send to none does.

#include "tests/engine_fixture.hpp"

using namespace platform;
using testing_engine::EngineTest;
using testing_engine::Recorder;

namespace {

// Small scripts register handlers under message names, and each handler records its call through
// this pointer, so a test can compare who was reached and in what order. Sends go out by plain
// name or by typed Message token, from the test itself or from inside a script's update or
// handler. MessagesTest points rec at a fresh Recorder for each test before scripts are added.
// Some scripts look up objects by fixed names such as "target" and "other", which the test must
// create. The static_asserts check at compile time which argument and handler types a token
// accepts.
Recorder* rec = nullptr;

class First : public Script<First> {
public:
    static constexpr const char* kClass = "First";
    static void reflect(Reflect<First>& r) {
        // "Ping" is registered twice, with and without an int. Both stay registered, and the
        // argument sent picks between them.
        r.message("Ping", &First::Ping).message("Ping", &First::PingInt).message("Relay", &First::Relay);
        r.message("Text", &First::Text);
    }
    void Ping() { rec->add("first.Ping"); }
    void PingInt(int v) { rec->add("first.Ping(" + std::to_string(v) + ")"); }
    void Text(const std::string& s) { rec->add("first.Text(" + s + ")"); }
    // Sends on from inside a handler: delivered before this returns.
    void Relay() {
        rec->add("first.Relay begins");
        // Needs an active object named "other"; a send to none would end the step before the
        // closing event is recorded.
        send(find("other"), Message<void>{"Ping"});
        rec->add("first.Relay ends");
    }
};

class Second : public Script<Second> {
public:
    static constexpr const char* kClass = "Second";
    // Registers "Ping" without an argument only, which makes this the receiver for the wrong-shape
    // case.
    static void reflect(Reflect<Second>& r) { r.message("Ping", &Second::Ping).message("Fail", &Second::Fail); }
    void Ping() { rec->add("second.Ping"); }
    // No test creates "missing", so the send ends the step here and the last line is not reached.
    void Fail() {
        rec->add("second.Fail");
        send(find("missing"), Message<void>{"Ping"});
        rec->add("never");
    }
};

// Starts a chain of update, send and Fail, to show that a failure inside the handler also ends the
// sender's update: "caller after send" is not recorded.
class Caller : public Script<Caller> {
public:
    static constexpr const char* kClass = "Caller";
    void update() override {
        rec->add("caller.update");
        send(find("target"), Message<void>{"Fail"});
        rec->add("caller after send");
    }
};

// The lookup comes back empty, and using it ends the step just as a send to none does.
class UsesMissing : public Script<UsesMissing> {
public:
    static constexpr const char* kClass = "UsesMissing";
    void update() override {
        find("nothing")->transform().setPosition({1, 1, 1});
        rec->add("never");
    }
};

class MessagesTest : public EngineTest {
protected:
    Recorder r;
    MessagesTest() { rec = &r; }
};

using V = std::vector<std::string>;

// Second was added first, so it answers the plain Ping first. Ping with 7 reaches First alone,
// because Second has no int form.
TEST_F(MessagesTest, DeliveredToEveryAnsweringBehaviourInOrderByArgumentShape) {
    auto& t = engine.create("target");
    t.add<Second>();
    t.add<First>();
    engine.send(t.handle(), "Ping");
    engine.send(t.handle(), "Ping", 7);
    engine.send(t.handle(), "Text", std::string("zdravo"));
    EXPECT_EQ(r.events, (V{"second.Ping", "first.Ping", "first.Ping(7)", "first.Text(zdravo)"}));
}

// No frame is stepped, so all three events happen within the one send call.
TEST_F(MessagesTest, DeliveryIsSynchronousAndNests) {
    engine.create("target").add<First>();
    engine.create("other").add<Second>();
    engine.send(engine.find("target"), "Relay");
    EXPECT_EQ(r.events, (V{"first.Relay begins", "second.Ping", "first.Relay ends"}));
}

// Here the target exists but nothing on it fits, so the send logs and returns. The wrong-shape
// Ping does not fall back to the handler without an argument.
TEST_F(MessagesTest, UnansweredOrWrongShapeIsLoggedAndIgnored) {
    auto& t = engine.create("target");
    t.add<Second>();
    engine.send(t.handle(), "Nobody");
    engine.send(t.handle(), "Ping", 3);  // Second answers Ping only without argument
    EXPECT_TRUE(r.events.empty());
    EXPECT_TRUE(logHas("ERROR: SendMessage \"Nobody\" has no receiver on \"target\""));
    EXPECT_TRUE(logHas("ERROR: SendMessage \"Ping\" (3) has no receiver on \"target\""));
}

TEST_F(MessagesTest, HiddenTargetReceivesNothing) {
    auto& t = engine.create("target");
    t.add<First>();
    t.setActive(false);
    engine.send(t.handle(), "Ping");
    EXPECT_TRUE(r.events.empty());
}

// Each frame records the same two events, so the failed step neither disables the caller nor
// carries over. The log names the outer step, the caller's update, and not the handler that sent
// to none.
TEST_F(MessagesTest, SendToNoneEndsTheWholeStepAndTheNextFrameRunsNormally) {
    engine.create("target").add<Second>();
    engine.create("caller").add<Caller>();
    frames(2);
    EXPECT_EQ(r.events, (V{"caller.update", "second.Fail", "caller.update", "second.Fail"}));
    EXPECT_TRUE(logHas("ERROR: update of Caller on \"caller\" ended: SendMessage \"Ping\" to none"));
}

TEST_F(MessagesTest, UsingAnEmptyLookupEndsTheStep) {
    engine.create("u").add<UsesMissing>();
    frames(1);
    EXPECT_TRUE(r.events.empty());
    EXPECT_TRUE(logHas("ERROR: update of UsesMissing"));
}

// A declared message takes exactly its own argument type: the wrong type, a
// missing argument or an argument to a message without one does not compile.
template <class M, class... A>
concept Sendable = requires(Engine& e, Obj o, M m, A... a) { e.send(o, m, a...); };
constexpr Message<int> kCount{"Count"};
constexpr Message<void> kPoke{"Poke"};
constexpr Message<std::string> kName{"Name"};
static_assert(Sendable<Message<int>, int>);
// C++ would convert float to int silently; the token refuses it, so a value cannot be truncated on
// the way.
static_assert(!Sendable<Message<int>, float>);
static_assert(!Sendable<Message<int>, const char*>);
static_assert(!Sendable<Message<int>>);
static_assert(Sendable<Message<void>>);
static_assert(!Sendable<Message<void>, int>);
// A text token also takes a string literal, the one conversion accepted here.
static_assert(Sendable<Message<std::string>, const char*>);
static_assert(Sendable<Message<std::string>, std::string>);
static_assert(!Sendable<Message<std::string>, int>);

template <class T, class M, class F>
concept Registrable = requires(Reflect<T>& r, M m, F f) { r.message(m, f); };
// Supplies handler signatures for the checks below; no test adds it to an object.
class Typed : public Script<Typed> {
public:
    static constexpr const char* kClass = "Typed";
    void Count(int) {}
    void Name(const std::string&) {}
};
static_assert(Registrable<Typed, Message<int>, void (Typed::*)(int)>);
// The handler may take its text by const reference although the token names the plain type.
static_assert(Registrable<Typed, Message<std::string>, void (Typed::*)(const std::string&)>);
// An int handler is refused for a float token, so registering is as strict as sending.
static_assert(!Registrable<Typed, Message<float>, void (Typed::*)(int)>);
static_assert(!Registrable<Typed, Message<void>, void (Typed::*)(int)>);
static_assert(!Registrable<Typed, Message<int>, void (Typed::*)(const std::string&)>);

// The handlers were registered under plain strings, so a token matches by its name and argument
// type, not by being the same declared constant.
TEST_F(MessagesTest, DeclaredTokensReachTheSameHandlersAsNames) {
    auto& t = engine.create("target");
    t.add<First>();
    engine.send(t.handle(), Message<int>{"Ping"}, 4);
    engine.send(t.handle(), Message<std::string>{"Text"}, "a");
    EXPECT_EQ(r.events, (V{"first.Ping(4)", "first.Text(a)"}));
}

}  // namespace

namespace {

// The Ping sent while the parent is hidden is dropped, not queued: after the parent is shown, only
// the second send is recorded.
TEST_F(MessagesTest, TargetUnderAHiddenParentReceivesNothing) {
    auto& parent = engine.create("parent");
    auto& child = engine.create("child", &parent);
    child.add<First>();
    parent.setActive(false);
    EXPECT_TRUE(child.activeSelf());
    engine.send(child.handle(), "Ping");
    EXPECT_TRUE(r.events.empty()) << "the child itself is shown, but its parent is not";
    parent.setActive(true);
    engine.send(child.handle(), "Ping");
    EXPECT_EQ(r.events, (V{"first.Ping"}));
}

}  // namespace
