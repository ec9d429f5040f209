// A round played headless by the autopilot (obstacles sliding, coins, colour
// blends, trails), beside bare Bullet stepping the same bodies at the same rate.
// The engine's own cost is the difference between the two.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "app/session.hpp"
#include "round/kontrola_ribe.hpp"
#include "scenes/level.hpp"
#include "tests/autopilot.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct PlayedRound {
    std::unique_ptr<app::GameSession> session;
    testing_game::Autopilot pilot;
    void start() {
        session.reset();
        app::SessionConfig c;
        c.seed = 7;
        c.echoLog = false;
        session = std::make_unique<app::GameSession>(c);
        session->engine().frame(kFrame);
        session->engine().frame(kFrame);
        auto& e = session->engine();
        e.send(e.find(zorvel::names::SveRibe), zorvel::msg::PodesiPrviPut);
    }
    // Returns the seconds the engine's frame took; the autopilot's own
    // thinking is test code and stays out of the figure.
    double frame() {
        auto& e = session->engine();
        platform::InputFrame in;
        if (pilot.decide(e)) {
            in.pointerPressed = true;
            in.pointerPosition = platform::Vec2{270, 480};
        }
        auto t0 = std::chrono::steady_clock::now();
        e.frame(kFrame, in);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
};

void BM_RoundFrame(benchmark::State& state) {
    PlayedRound round;
    round.start();
    for (auto _ : state) {
        if (zorvel::KontrolaRibe::KrajIgre) round.start();
        state.SetIterationTime(round.frame());
    }
}
BENCHMARK(BM_RoundFrame)->UseManualTime();

// The same bodies in a bare Bullet world: the fish's capsule, two walls,
// ceiling and floor, twenty kinematic obstacles sliding in and out, a coin
// trigger and three bubbles; contact begins found by diffing manifolds.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> obstacles;
    std::set<std::pair<const void*, const void*>> touching;
    double time = 0, stepped = 0;
    int began = 0;

    btRigidBody* add(btCollisionShape* shape, btVector3 at, float mass, bool kinematic, bool trigger = false) {
        shapes.emplace_back(shape);
        btTransform t;
        t.setIdentity();
        t.setOrigin(at);
        states.push_back(std::make_unique<btDefaultMotionState>(t));
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, states.back().get(), shape, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* b = bodies.back().get();
        if (kinematic) {
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b->setActivationState(DISABLE_DEACTIVATION);
        }
        if (trigger) b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addRigidBody(b);
        if (mass > 0) {
            b->setLinearFactor(btVector3(1, 1, 0));
            b->setAngularFactor(btVector3(0, 0, 0));
        }
        return b;
    }

    BareWorld() {
        using namespace scenes::level;
        world.setGravity(btVector3(0, gravity, 0));
        add(new btBoxShape(btVector3(wallThickness / 2, 6, 1)), btVector3(-wallInnerX - wallThickness / 2, 0, 0), 0, false);
        add(new btBoxShape(btVector3(wallThickness / 2, 6, 1)), btVector3(wallInnerX + wallThickness / 2, 0, 0), 0, false);
        add(new btBoxShape(btVector3(3.5f, slabThickness / 2, 1)), btVector3(0, ceilingY + slabThickness / 2, 0), 0, false);
        add(new btBoxShape(btVector3(3.5f, slabThickness / 2, 1)), btVector3(0, floorY - slabThickness / 2, 0), 0, false);
        for (int k = 0; k < 20; ++k)
            obstacles.push_back(add(new btBoxShape(btVector3(obstacleReach / 2, obstacleHeight * 0.4f, 0.5f)),
                                    btVector3(k < 10 ? wallInnerX : -wallInnerX, slotY(k % 10), 0), 0, true));
        auto* fish = add(new btCapsuleShapeX(fishRadius, fishLength - 2 * fishRadius), btVector3(0, 0, 0), fishMass, false);
        fish->setLinearVelocity(btVector3(3, 0, 0));
        add(new btSphereShape(coinRadius), btVector3(2, 1, 0), 0, false, true);
        for (int i = 0; i < 3; ++i) {
            auto* b = add(new btSphereShape(0.1f), btVector3(0, 0.5f * static_cast<float>(i), 2), bubbleMass, false);
            b->setGravity(btVector3(0, 0, 0));
            b->setLinearFactor(btVector3(1, 1, 1));
        }
    }

    void frame() {
        time += kFrame;
        while (stepped + 0.02 <= time + 1e-9) {
            stepped += 0.02;
            // Obstacles slide in and out of their walls, as the layout does.
            for (std::size_t i = 0; i < obstacles.size(); ++i) {
                btTransform t;
                obstacles[i]->getMotionState()->getWorldTransform(t);
                const float side = i < 10 ? 1.0f : -1.0f;
                const float out = 0.5f + 0.5f * std::sin(static_cast<float>(stepped) * 3 + static_cast<float>(i));
                t.setOrigin(btVector3(side * (scenes::level::wallInnerX - out * 0.3f), t.getOrigin().y(), 0));
                obstacles[i]->getMotionState()->setWorldTransform(t);
            }
            world.stepSimulation(0.02f, 0);
            std::set<std::pair<const void*, const void*>> now;
            const int n = dispatcher.getNumManifolds();
            for (int m = 0; m < n; ++m) {
                auto* mf = dispatcher.getManifoldByIndexInternal(m);
                if (mf->getNumContacts() > 0) now.emplace(mf->getBody0(), mf->getBody1());
            }
            for (auto& p : now) began += touching.count(p) == 0;
            touching.swap(now);
        }
    }
};

void BM_BareBulletFrame(benchmark::State& state) {
    BareWorld w;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        w.frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    benchmark::DoNotOptimize(w.began);
}
BENCHMARK(BM_BareBulletFrame)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
