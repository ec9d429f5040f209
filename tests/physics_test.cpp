// Physics through the engine: bodies, contacts, triggers, switches and rays.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/physics/physics.hpp"

namespace {

using platform::BoxCollider;
using platform::CapsuleCollider;
using platform::Contact;
using platform::ForceMode;
using platform::GameObject;
using platform::Rigidbody;
using platform::SphereCollider;
using platform::Vec3;

// Builds small scenes in a real engine, advances them frame by frame and checks positions,
// velocities, contact reports and ray hits. The fixture gives each test a new engine, and its
// helpers place static boxes and dynamic balls and run time forward. A Spy added to an object
// stores each contact as a Hit, which the test reads once the frames have run. Reports and
// movement need frames, while rays and several setters are checked with no frame in between. The
// last test builds its own engines, to compare two whole runs.
struct Hit {
    std::string name, tag;
    Vec3 normal;
};

// Records the physics hooks of its object.
class Spy : public platform::Script<Spy> {
public:
    static constexpr const char* kClass = "Spy";
    std::vector<Hit> collisions, triggers;
    int fixedSteps = 0;
    void fixedUpdate() override { ++fixedSteps; }
    // The name and tag are stored as strings of the Hit's own, so a record can be read long after
    // the step that made it, even once the contact is gone.
    void onCollisionEnter(const Contact& c) override { collisions.push_back({c.otherName(), c.otherTag(), c.normal}); }
    void onTriggerEnter(const Contact& c) override { triggers.push_back({c.otherName(), c.otherTag(), c.normal}); }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { log.setEcho(false); }

    // No Rigidbody is added, so the box is static until a test adds one. The position is the
    // centre: the default size at the origin spans -0.5 to 0.5 on each axis.
    GameObject& box(const std::string& name, Vec3 at, Vec3 size = {1, 1, 1}) {
        auto& o = engine.create(name);
        o.transform().setPosition(at);
        o.add<BoxCollider>().setSize(size);
        return o;
    }
    // With the default radius, a ball at rest on a 1 m high box centred at y 0 has its own centre
    // at y 1, the height several tests expect.
    GameObject& ball(const std::string& name, Vec3 at, float radius = 0.5f) {
        auto& o = engine.create(name);
        o.transform().setPosition(at);
        o.add<Rigidbody>();
        o.add<SphereCollider>().setRadius(radius);
        return o;
    }
    // Runs whole frames of 1/60 s. Adding 0.5 before the cast rounds to the nearest count, so a
    // product that lands just under a whole number loses no frame: 0.5 s gives 30 frames, 1.5 s
    // gives 90.
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine.frame(1.0 / 60);
    }
    Vec3 pos(const GameObject& o) const { return o.transform().position(); }

    // The engine is given pointers to the store and the log, so both must be declared before it:
    // members are built in this order and destroyed in reverse, which keeps them alive for the
    // engine's whole life.
    platform::MemoryStore store;
    platform::Log log;
    platform::Engine engine{{&store, &log}};
};

TEST_F(PhysicsTest, KinematicBodyFreezesFallsWhenFlippedAndFreezesAgain) {
    auto& o = ball("Bird", {0, 5, 0});
    auto* rb = o.get<Rigidbody>();
    rb->setKinematic(true);
    seconds(0.5);
    EXPECT_EQ(pos(o).y, 5.0f);

    rb->setKinematic(false);
    seconds(0.5);
    float fallen = pos(o).y;
    EXPECT_LT(fallen, 4.0f);  // ~1.2 m in half a second
    // Half a second at 9.81 m/s² gives about -4.9 m/s.
    EXPECT_LT(rb->velocity().y, -4.0f);

    rb->setKinematic(true);
    // Read before any frame runs: the switch to kinematic clears the speed at once, not at the
    // next step.
    EXPECT_EQ(rb->velocity().y, 0.0f);
    seconds(0.5);
    EXPECT_EQ(pos(o).y, fallen);
    EXPECT_EQ(rb->velocity().y, 0.0f);

    rb->setKinematic(false);  // starts again from rest, not with the old speed
    engine.frame(0.02);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-4f);
}

TEST_F(PhysicsTest, FallingSphereOnStaticBoxReportsOneCollisionToEachSide) {
    auto& ground = box("Ground", {0, 0, 0}, {10, 1, 1});
    ground.setTag("Floor");
    auto& groundSpy = ground.add<Spy>();
    auto& b = ball("Ball", {0, 3, 0});
    b.setTag("Player");
    auto& ballSpy = b.add<Spy>();

    seconds(3);  // lands after ~0.7 s, then rests

    // The ball lies on the ground for over two seconds after landing, so a count of one also shows
    // that a lasting contact isn't reported again.
    ASSERT_EQ(ballSpy.collisions.size(), 1u);
    ASSERT_EQ(groundSpy.collisions.size(), 1u);
    EXPECT_EQ(ballSpy.collisions[0].name, "Ground");
    EXPECT_EQ(ballSpy.collisions[0].tag, "Floor");
    EXPECT_EQ(groundSpy.collisions[0].name, "Ball");
    EXPECT_EQ(groundSpy.collisions[0].tag, "Player");
    // Each side's normal points towards the other.
    EXPECT_NEAR(ballSpy.collisions[0].normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(groundSpy.collisions[0].normal.y, 1.0f, 1e-3f);
    EXPECT_TRUE(ballSpy.triggers.empty());
    EXPECT_NEAR(pos(b).y, 1.0f, 0.05f);  // resting on top
}

TEST_F(PhysicsTest, BodyPassesThroughTriggerAndBothSidesHearOfIt) {
    auto& gate = box("Gate", {0, 0, 0}, {4, 1, 4});
    gate.get<BoxCollider>()->setTrigger(true);
    auto& gateSpy = gate.add<Spy>();
    auto& b = ball("Ball", {0, 3, 0});
    auto& ballSpy = b.add<Spy>();

    // Free fall for 1.5 s covers about 11 m, so a ball that nothing stops ends near y -8, well
    // past the limit below.
    seconds(1.5);

    ASSERT_EQ(ballSpy.triggers.size(), 1u);
    ASSERT_EQ(gateSpy.triggers.size(), 1u);
    EXPECT_EQ(ballSpy.triggers[0].name, "Gate");
    EXPECT_EQ(gateSpy.triggers[0].name, "Ball");
    EXPECT_TRUE(ballSpy.collisions.empty());
    EXPECT_LT(pos(b).y, -3.0f);  // not stopped
}

TEST_F(PhysicsTest, KinematicBodyMovedByCodeEntersStaticTrigger) {
    auto& zone = box("Zone", {0, 0, 0});
    zone.get<BoxCollider>()->setTrigger(true);
    auto& zoneSpy = zone.add<Spy>();
    auto& mover = box("Pipe", {-5, 0, 0});
    mover.add<Rigidbody>().setKinematic(true);
    auto& wall = box("Wall", {5, 0, 0});  // static solid: kinematic meets it silently
    auto& wallSpy = wall.add<Spy>();

    // The mover goes from x -5 to 4.9 in steps of 0.1. It overlaps the zone while x is between -1
    // and 1, some twenty frames that must still give a single report, and it ends deep inside the
    // wall, whose near face is at 4.5.
    for (int i = 0; i < 100; ++i) {
        mover.transform().setPosition({-5 + 0.1f * static_cast<float>(i), 0, 0});
        engine.frame(0.02);
    }
    ASSERT_EQ(zoneSpy.triggers.size(), 1u);
    EXPECT_EQ(zoneSpy.triggers[0].name, "Pipe");
    EXPECT_TRUE(wallSpy.collisions.empty());
    EXPECT_TRUE(wallSpy.triggers.empty());
}

TEST_F(PhysicsTest, SwitchedOffColliderNeitherStopsNorReportsNorTakesRays) {
    auto& ground = box("Ground", {0, 0, 0}, {10, 1, 1});
    auto& groundSpy = ground.add<Spy>();
    auto* col = ground.get<BoxCollider>();
    auto& b = ball("Ball", {0, 3, 0});
    auto& ballSpy = b.add<Spy>();

    col->setEnabled(false);
    // No frame has run since the collider was switched off, so the ray has to respect the switch
    // by itself.
    EXPECT_FALSE(engine.physics().raycast({-20, 0, 0}, {1, 0, 0}, 40));
    seconds(1.5);
    EXPECT_LT(pos(b).y, -3.0f);
    EXPECT_TRUE(ballSpy.collisions.empty());
    EXPECT_TRUE(groundSpy.collisions.empty());

    col->setEnabled(true);
    auto hit = engine.physics().raycast({-20, 0, 0}, {1, 0, 0}, 40);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Ground");
    // The ground is 10 wide, so its left face is at x -5, 15 m from the ray's start at -20. The
    // ball has fallen below y -3 by now and isn't in the way.
    EXPECT_NEAR(hit->distance, 15.0f, 1e-3f);
}

TEST_F(PhysicsTest, ReenabledColliderReportsANewContact) {
    auto& ground = box("Ground", {0, 0, 0}, {10, 1, 1});
    auto* col = ground.get<BoxCollider>();
    auto& b = ball("Ball", {0, 3, 0});
    auto& ballSpy = b.add<Spy>();
    seconds(2);
    ASSERT_EQ(ballSpy.collisions.size(), 1u);

    // Off for one step and on again while still touching: that is a new contact.
    col->setEnabled(false);
    // This single step lets the old contact end. The ball sinks only about 4 mm in it (9.81 ×
    // 0.02²), so it is still at the surface when the collider returns.
    engine.frame(0.02);
    col->setEnabled(true);
    seconds(0.5);
    EXPECT_EQ(ballSpy.collisions.size(), 2u);
    EXPECT_NEAR(pos(b).y, 1.0f, 0.05f);
}

TEST_F(PhysicsTest, RaycastFindsNearestWithinReachAndCanSkipTriggers) {
    box("Near", {5, 0, 0});
    box("Far", {10, 0, 0});
    auto& veil = box("Veil", {2, 0, 0});
    veil.get<BoxCollider>()->setTrigger(true);
    auto& physics = engine.physics();

    // The last argument says whether triggers count, so the nearer Veil is passed over here.
    // Distance and reach are in world units whatever the direction's length: Near's face is at 5 -
    // 0.5 = 4.5, and a distance in multiples of the given vector would have been 1.5.
    auto hit = physics.raycast({0, 0, 0}, {3, 0, 0}, 100, false);  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Near");
    EXPECT_EQ(hit->collider, hit->object->get<BoxCollider>());
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f);

    // A reach of 4.4 ends 0.1 short of Near's face.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {1, 0, 0}, 4.4f, false));

    hit = physics.raycast({0, 0, 0}, {1, 0, 0}, 100, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Veil");
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);

    // Coming from the other side the ray meets Far first, so the result follows distance along the
    // ray and not the order in which the boxes were made.
    hit = physics.raycast({20, 0, 0}, {-1, 0, 0}, 100, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Far");
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectThroughParentsAndScale) {
    auto& holder = engine.create("Holder");
    auto& child = engine.create("Post", &holder);
    child.add<BoxCollider>();
    child.transform().setLocalPosition({0, 2, 0});
    holder.transform().setLocalScale({2, 2, 2});  // post: 2 wide, centred at y 4
    auto& physics = engine.physics();

    // The parent's scale doubles both the child's offset and its box: the centre goes from y 2 to
    // y 4 and the half width from 0.5 to 1, which puts the left face at x -1.
    auto hit = physics.raycast({-10, 4, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Post");
    EXPECT_NEAR(hit->point.x, -1.0f, 1e-3f);

    holder.transform().setLocalPosition({3, 0, 0});  // moved by code, no step between
    hit = physics.raycast({-10, 4, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 2.0f, 1e-3f);

    // Scale and size edits reshape the collider on the next use.
    holder.transform().setLocalScale({1, 1, 1});  // post: 1 wide, centred at (3, 2)
    hit = physics.raycast({-10, 2, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-3f);
    // The centre stays at x 3 and the half width becomes 1.5, so the face moves from 2.5 to 1.5.
    child.get<BoxCollider>()->setSize({3, 1, 1});
    hit = physics.raycast({-10, 2, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-3f);

    // A collider offset from its object moves with the scale too.
    auto& c = engine.create("Capsule");
    auto& cap = c.add<CapsuleCollider>();
    cap.setCenter({0, 1, 0});
    cap.setRadius(0.5f);
    // The height takes in both round ends. Counted as the straight part alone, it would put the
    // bottom at y -20.5 instead of -20.
    cap.setHeight(2);
    c.transform().setPosition({0, -20, 0});
    hit = physics.raycast({0, -30, 0}, {0, 1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Capsule");
    EXPECT_NEAR(hit->point.y, -20.0f, 1e-3f);  // bottom of a 2 m capsule centred 1 m up
}

TEST_F(PhysicsTest, ImpulseShowsAtOnceForceActsForOneStep) {
    // Without gravity, speeds change only by the pushes given here. The two balls are 10 m apart
    // and never touch.
    engine.physics().setGravity({0, 0, 0});
    auto& a = ball("Kicked", {0, 0, 0});
    auto& f = ball("Pushed", {0, 10, 0});
    auto& spy = a.add<Spy>();
    auto* ra = a.get<Rigidbody>();
    auto* rf = f.get<Rigidbody>();
    ra->setMass(2);
    rf->setMass(2);

    ra->addForce({4, 0, 0}, ForceMode::Impulse);
    // Impulse over mass, 4 / 2, is in the velocity before any step has run.
    EXPECT_NEAR(ra->velocity().x, 2.0f, 1e-6f);

    rf->addForce({10, 0, 0}, ForceMode::Force);
    // A frame of 0.02 s runs exactly one fixed step, which the assertion below confirms. The
    // numbers that follow depend on it.
    engine.frame(0.02);
    ASSERT_EQ(spy.fixedSteps, 1);
    EXPECT_NEAR(rf->velocity().x, 10 * 0.02f / 2, 1e-6f);
    engine.frame(0.02);
    engine.frame(0.02);
    EXPECT_NEAR(rf->velocity().x, 0.1f, 1e-6f);  // no longer pushing
    EXPECT_NEAR(ra->velocity().x, 2.0f, 1e-6f);
    // The impulse came before the first step, so all three steps move the ball: 3 × 0.02 s × 2 m/s
    // = 0.12 m.
    EXPECT_NEAR(pos(a).x, 3 * 0.02f * 2, 1e-4f);
}

TEST_F(PhysicsTest, PlanarBodiesStayInThePlaneOthersMoveInDepth) {
    engine.physics().setGravity({0, 0, 0});
    struct Case {
        bool planar;
        float expectZVelocity;
    };
    for (Case c : {Case{true, 0.0f}, Case{false, 3.0f}}) {
        SCOPED_TRACE(c.planar ? "planar" : "free");
        auto& o = ball(c.planar ? "Bird" : "Bubble", {0, 0, 0});
        auto* rb = o.get<Rigidbody>();
        rb->setPlanar(c.planar);
        rb->addForce({0, 0, 3}, ForceMode::Impulse);
        // A planar body drops the depth part as soon as the impulse is given, and does the same
        // below when the velocity is set outright. The comparison is exact because the planar
        // value must be zero, not merely small.
        EXPECT_EQ(rb->velocity().z, c.expectZVelocity);
        rb->setVelocity({1, 0, 3});
        seconds(0.5);
        EXPECT_EQ(rb->velocity().z, c.expectZVelocity);
        EXPECT_NEAR(pos(o).z, c.expectZVelocity * 0.5f, 1e-3f);
        // Both cases put their ball at the origin, so the first must be gone, with a frame run
        // after its removal, before the second is made. Otherwise the two would collide.
        engine.destroy(o.handle());
        engine.frame(0.02);
    }
}

TEST_F(PhysicsTest, GravitySwitchesPerBodyAndPerWorld) {
    auto& still = ball("Still", {0, 0, 0});
    still.get<Rigidbody>()->setUseGravity(false);
    auto& falls = ball("Falls", {5, 0, 0});
    seconds(0.5);
    EXPECT_EQ(pos(still).y, 0.0f);
    EXPECT_LT(pos(falls).y, -1.0f);

    engine.physics().setGravity({0, 9.81f, 0});
    // The ball is falling at about 4.9 m/s by now. Left with that speed it would end this half
    // second lower than it began, although gravity now points up. From rest it rises about 1.2 m.
    falls.get<Rigidbody>()->setVelocity({});
    float y = pos(falls).y;
    seconds(0.5);
    EXPECT_GT(pos(falls).y, y + 1.0f);
    EXPECT_EQ(pos(still).y, 0.0f);
}

TEST_F(PhysicsTest, DynamicBodyMovedByCodeContinuesFromThere) {
    auto& b = ball("Ball", {0, 0, 0});
    seconds(0.5);
    b.transform().setPosition({3, 10, 0});
    // After half a second of falling the ball does at most about 5.1 m/s, so one step takes it
    // roughly 0.1 m down from its new place. A result below 9.8 would mean it hadn't continued
    // from there.
    engine.frame(0.02);
    EXPECT_EQ(pos(b).x, 3.0f);
    EXPECT_LT(pos(b).y, 10.0f);
    EXPECT_GT(pos(b).y, 9.8f);
}

// Between steps a ray must see bodies where they are now: a fast body's box
// from the start of the last step lies a metre above it.
TEST_F(PhysicsTest, RayBetweenStepsMeetsBodiesWhereTheyAreNow) {
    auto& b = ball("Ball", {0, 0, 0});
    b.get<Rigidbody>()->setUseGravity(false);
    engine.frame(0.02);
    b.get<Rigidbody>()->setVelocity({0, -50, 0});
    engine.frame(0.02);
    const float y = pos(b).y;
    ASSERT_LT(y, -0.9f);
    // One step at -50 m/s moves the ball to about y -1, where it covers -1.5 to -0.5. This ray at
    // about -1.3 meets it there but would miss its old place. The second ray, at about -0.3, runs
    // through the old place and must find nothing.
    auto hit = engine.physics().raycast({-10, y - 0.3f, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Ball");
    EXPECT_FALSE(engine.physics().raycast({-10, y + 0.7f, 0}, {1, 0, 0}, 100));

    // A static collider placed by code since the step is met at its new place.
    auto& post = box("Post", {0, 5, 0});
    engine.frame(0.02);
    post.transform().setPosition({0, 20, 0});
    hit = engine.physics().raycast({-10, 20, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Post");
    EXPECT_FALSE(engine.physics().raycast({-10, 5, 0}, {1, 0, 0}, 100));
}

TEST_F(PhysicsTest, DestroyedObjectsLeaveThePhysics) {
    auto& wall = box("Wall", {5, 0, 0});
    ball("Ball", {0, 10, 0});
    // Static boxes count as bodies too, and both objects are counted before any frame has run.
    EXPECT_EQ(engine.physics().bodyCount(), 2u);
    engine.destroy(wall.handle());
    // The count and the ray are checked after a frame has followed the destroy call.
    engine.frame(0.02);
    EXPECT_EQ(engine.physics().bodyCount(), 1u);
    EXPECT_FALSE(engine.physics().raycast({0, 0, 0}, {1, 0, 0}, 100));
}

TEST_F(PhysicsTest, HiddenObjectTakesNoPartAndReturns) {
    auto& wall = box("Wall", {5, 0, 0});
    // Hiding and showing are both seen by the very next ray, with no frame in between.
    wall.setActive(false);
    EXPECT_FALSE(engine.physics().raycast({0, 0, 0}, {1, 0, 0}, 100));
    wall.setActive(true);
    EXPECT_TRUE(engine.physics().raycast({0, 0, 0}, {1, 0, 0}, 100));
}

// Objects that stand still rest and Bullet passes them over; moving one
// must wake it where it now stands, for bodies and triggers alike.
TEST_F(PhysicsTest, RestingObjectsMovedLongAfterTheirLastMoveMeetWhatIsThere) {
    auto& zone = box("Zone", {0, 0, 0});
    zone.get<BoxCollider>()->setTrigger(true);
    auto& zoneSpy = zone.add<Spy>();
    auto& pipe = box("Pipe", {-5, 0, 0});
    pipe.add<Rigidbody>().setKinematic(true);
    auto& shelf = box("Shelf", {20, 0, 0}, {4, 1, 1});  // static, moved once
    seconds(2);

    pipe.transform().setPosition({0, 0.2f, 0});
    shelf.transform().setPosition({10, 0, 0});
    // The ball is dropped over the shelf's new place, x 8 to 12. The old place covered 18 to 22,
    // so a shelf still held there would let it fall past.
    auto& b = ball("Ball", {10, 3, 0});
    seconds(1.5);

    ASSERT_EQ(zoneSpy.triggers.size(), 1u);
    EXPECT_EQ(zoneSpy.triggers[0].name, "Pipe");
    EXPECT_NEAR(pos(b).y, 1.0f, 0.05f);  // on the shelf where it went, not fallen through

    // And a ray finds the pipe where it now rests.
    auto hit = engine.physics().raycast({0, 5, 0}, {0, -1, 0}, 10, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Pipe");
    EXPECT_NEAR(hit->point.y, 0.7f, 1e-3f);
}

// A kinematic platform that stopped must not keep the speed of its last move:
// a ball resting on it would be carried along for ever.
TEST_F(PhysicsTest, StoppedKinematicCarriesNothingOnwards) {
    auto& deck = box("Deck", {0, 0, 0}, {20, 1, 1});
    deck.add<Rigidbody>().setKinematic(true);
    // Both surfaces get friction so that the moving deck really drags the ball. With no grip the
    // test would pass whatever speed the deck kept.
    deck.get<BoxCollider>()->setFriction(1);
    auto& b = ball("Ball", {0, 1.0f, 0});
    b.get<SphereCollider>()->setFriction(1);
    b.get<Rigidbody>()->setPlanar(true);  // slides rather than rolls
    seconds(1);
    // Each frame moves the deck 0.05 m in 0.02 s, which is 2.5 m/s, and the loop ends with it at x
    // 0.5.
    for (int i = 1; i <= 10; ++i) {
        deck.transform().setPosition({0.05f * static_cast<float>(i), 0, 0});
        engine.frame(0.02);
    }
    seconds(1);  // the ball settles
    const float x = pos(b).x;
    // Had the deck kept its 2.5 m/s, the ball would be carried about 5 m in these two seconds.
    seconds(2);
    EXPECT_NEAR(pos(b).x, x, 1e-3f);
    EXPECT_NEAR(b.get<Rigidbody>()->velocity().x, 0.0f, 1e-3f);
    EXPECT_EQ(deck.get<Rigidbody>()->velocity().x, 0.0f);
}

// A body without colliders meets nothing and is moved by the engine, not
// Bullet: it must drift exactly as far as a body alone in Bullet's world
// under the same drag, gravity, forces and impulses, in the plane or not.
TEST_F(PhysicsTest, BodyWithoutCollidersMovesAsABodyAloneInBullet) {
    struct Case {
        const char* name;
        bool planar, gravity;
        float drag;
    };
    for (Case c : {Case{"bubble", false, false, 0.3f}, Case{"planar", true, true, 0.0f}, Case{"heavy drag", false, true, 1.0f}}) {
        SCOPED_TRACE(c.name);
        // Builds twins that differ only in name, place and collider. Any setting added to one must
        // go to both, or the comparison loses its meaning.
        auto make = [&](const std::string& name, float x, bool collider) -> GameObject& {
            auto& o = engine.create(name);
            o.transform().setPosition({x, 0, 0});
            auto& rb = o.add<Rigidbody>();
            rb.setMass(0.05f);
            rb.setPlanar(c.planar);
            rb.setUseGravity(c.gravity);
            rb.setDrag(c.drag);
            if (collider) o.add<SphereCollider>().setRadius(0.1f);
            return o;
        };
        auto& alone = make("Alone", 0, false);
        auto& inBullet = make("InBullet", 100, true);  // far from everything
        for (GameObject* o : {&alone, &inBullet}) {
            o->get<Rigidbody>()->setVelocity({1, 2, 0.5f});
            // The mass is 0.05, so this small impulse adds 4 m/s along x and 6 along z. The planar
            // case has to drop the z part in both twins.
            o->get<Rigidbody>()->addForce({0.2f, 0, 0.3f}, ForceMode::Impulse);
        }
        for (int i = 0; i < 50; ++i) {
            // A force acts for one step only, so it is given again before each frame: fifty times,
            // over one second.
            for (GameObject* o : {&alone, &inBullet}) o->get<Rigidbody>()->addForce({0.1f, -0.05f, 0.3f}, ForceMode::Force);
            engine.frame(0.02);
        }
        // The second twin started 100 m away, so that distance is taken off before the two are
        // compared.
        const Vec3 a = pos(alone), b = pos(inBullet) - Vec3{100, 0, 0};
        const Vec3 va = alone.get<Rigidbody>()->velocity(), vb = inBullet.get<Rigidbody>()->velocity();
        // The tolerance is 1e-4 for values up to 1 and grows in proportion above that. It can't be
        // zero: near x 100 a float's steps are about 8e-6, so the far twin's position carries
        // fewer decimals.
        for (auto [x, y] : {std::pair{a.x, b.x}, {a.y, b.y}, {a.z, b.z}, {va.x, vb.x}, {va.y, vb.y}, {va.z, vb.z}})
            EXPECT_NEAR(x, y, 1e-4f * std::max(1.0f, std::abs(y)));
        // Two bodies that both stood still would agree as well, so this rules out an empty pass.
        EXPECT_GT(std::abs(a.x) + std::abs(a.y), 0.1f);  // it did move
        // Given a collider it joins Bullet's world at its speed, and leaves it so.
        alone.add<SphereCollider>().setRadius(0.1f);
        // No force is given before this step, so both twins coast through it under the same drag
        // and gravity and their speeds should still match.
        engine.frame(0.02);
        EXPECT_NEAR(alone.get<Rigidbody>()->velocity().x, inBullet.get<Rigidbody>()->velocity().x, 1e-3f);
        engine.destroy(alone.handle());
        engine.destroy(inBullet.handle());
        engine.frame(0.02);
    }
}

// Same scene, same frames: the same numbers, bit for bit.
TEST(PhysicsDeterminism, SameInputsSameResults) {
    // Everything a run uses is created inside it, store and log included, so nothing passes from
    // the first run to the second.
    auto run = [] {
        platform::MemoryStore store;
        platform::Log log;
        log.setEcho(false);
        platform::Engine e({&store, &log});
        auto& ground = e.create("Ground");
        ground.add<BoxCollider>().setSize({20, 1, 1});
        std::vector<GameObject*> balls;
        for (int i = 0; i < 6; ++i) {
            auto& b = e.create("Ball" + std::to_string(i));
            // Neighbours start about 1.14 m apart, just clear of each other at radius 0.5, and
            // each is 0.3 m to the side of the one below. They land off centre and knock each
            // other about, which gives small differences a chance to grow.
            b.transform().setPosition({0.3f * static_cast<float>(i), 2.0f + 1.1f * static_cast<float>(i), 0});
            b.add<Rigidbody>().setPlanar(i % 2 == 0);
            b.add<SphereCollider>();
            balls.push_back(&b);
        }
        // Three seconds are enough for the highest ball, starting at y 7.5, to come down among the
        // others.
        for (int f = 0; f < 180; ++f) e.frame(1.0 / 60);
        std::vector<float> out;
        for (auto* b : balls) {
            Vec3 p = b->transform().position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    // Vector equality compares all 18 coordinates with no tolerance, so any change that lets order
    // or timing vary between runs shows up here.
    EXPECT_EQ(run(), run());
}

}  // namespace
