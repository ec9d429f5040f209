// A round played headless by the built-in pilot (obstacles sliding, coins, colour
// blends, trails), beside bare Bullet stepping the same bodies at the same rate.
// The engine's own cost is the difference between the two. Also: one reload
// of "glavna", and the peak memory of the real binary playing a minute headless.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

#include "app/session.hpp"
#include "round/kontrola_ribe.hpp"
#include "scenes/level.hpp"
#include "foundation/names.hpp"
#include "round/pilot.hpp"
#include "scenes/pilot_geometry.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct PlayedRound {
    std::unique_ptr<app::GameSession> session;
    zorvel::Pilot pilot{scenes::pilotGeometry()};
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
    // Returns the seconds the engine's frame took; the pilot's own
    // thinking is a player's, not the engine's, and stays out of the figure.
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
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RoundFrame)->UseManualTime();

// The frame that ends with the reload: the old scene's objects destroyed, the
// new ones built and woken. An ordinary frame costs a few microseconds of it.
void BM_ReloadGlavna(benchmark::State& state) {
    PlayedRound round;
    round.start();
    auto& e = round.session->engine();
    for (auto _ : state) {
        e.loadScene("glavna");
        auto t0 = std::chrono::steady_clock::now();
        e.frame(kFrame);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}
BENCHMARK(BM_ReloadGlavna)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareBulletFrame)->UseManualTime();

// Peak resident memory of the game binary beside this one, playing a round
// headless for 60 s of game time with a tap every 0.4 s.
void reportHeadlessPeakMemory(const char* self) {
    namespace fs = std::filesystem;
    const fs::path binary = fs::path(self).parent_path() / "zorvel";
    const fs::path dir = fs::temp_directory_path() / ("zorvel-mem-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "round.txt";
    {
        std::ofstream f(script);
        f << "until NastaviDugme\nclick NastaviDugme\nwait 0.3\nsend SveRibe PodesiPrviPut\n";
        for (int i = 0; i < 150; ++i) f << "tap 270 480\nwait 0.4\n";
    }
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        execl(binary.c_str(), binary.c_str(), "--headless", "--script", script.c_str(), "--data-dir", dir.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    fs::remove_all(dir);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        std::printf("headless peak RSS, 60 s round of the real binary: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    else
        std::printf("headless peak RSS: %s did not finish the round\n", binary.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    reportHeadlessPeakMemory(argv[0]);
    return 0;
}
