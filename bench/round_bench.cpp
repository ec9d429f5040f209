// A round played headless by the built-in pilot (obstacles sliding, coins, colour
// blends, trails), beside bare Bullet stepping the same bodies at the same rate.
// The engine's own cost is the difference between the two, reported as the
// ratio of a round frame to a bare one. Also: one reload of "glavna", and the
// peak memory of the real binary playing a minute headless.
//
// `round_bench --count=round|bare|bare-defaults --frames=N` plays N frames of one side and
// nothing else; under `valgrind --tool=callgrind --collect-atstart=no` only the
// measured frames are counted, so tools/bench.sh gets the ratio in
// instructions too, which the machine's load does not move.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

#include "app/session.hpp"
#include "round/kontrola_ribe.hpp"
#include "scenes/level.hpp"
#include "foundation/names.hpp"
#include "pilot/pilot.hpp"
#include "scenes/pilot_geometry.hpp"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ZV_COUNTED(CALL)          \
    do {                          \
        CALLGRIND_TOGGLE_COLLECT; \
        CALL;                     \
        CALLGRIND_TOGGLE_COLLECT; \
    } while (0)
#else
#define ZV_COUNTED(CALL) CALL
#endif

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
    // The pilot's thinking is kept apart too: it runs on this same thread
    // between frames, and so shows in the benchmark's CPU time, not its own.
    double piloting = 0;
    double frame() {
        auto& e = session->engine();
        platform::InputFrame in;
        auto p0 = std::chrono::steady_clock::now();
        if (pilot.decide(e)) {
            in.pointerPressed = true;
            in.pointerPosition = platform::Vec2{270, 480};
        }
        auto t0 = std::chrono::steady_clock::now();
        piloting += std::chrono::duration<double>(t0 - p0).count();
        ZV_COUNTED(e.frame(kFrame, in));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // A frame of the benchmark: a new round when the last one ended.
    double next() {
        if (zorvel::KontrolaRibe::KrajIgre) start();
        return frame();
    }
};

void BM_RoundFrame(benchmark::State& state) {
    PlayedRound round;
    round.start();
    for (auto _ : state) state.SetIterationTime(round.next());
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pilot_us"] = round.piloting / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)) * 1e6;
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

// The same bodies in a bare Bullet world, in the states the game keeps them
// in: the fish's capsule, two walls, ceiling and floor, twenty kinematic
// obstacles, a coin trigger, and the trail's bubbles; contact begins found by
// diffing manifolds. The fish flaps to hold its height and turns at the walls;
// each flap leaves three bubbles 0.1 s apart that drift along depth for
// 0.25 s, meeting nothing, and are then taken out of the world: about two at
// a time, as in a round the pilot flies. At
// each turn the wall touched slides its four obstacles in and the wall ahead
// slides four out 0.15 s later, as the layout does. Two ways to hold the
// bodies that rest: Bullet's defaults (every kinematic body kept awake, every
// box updated every step), or asleep as the engine keeps them (an obstacle
// sleeps from its second still step and is woken to move, and only boxes of
// bodies awake are updated); the fish and bubbles never sleep.
enum class Resting { BulletDefaults, Asleep };

struct BareWorld {
    const Resting resting;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> obstacles;
    // An obstacle's slide between hidden and shown, and the steps it has stood still.
    struct Slide {
        double start = -1;
        float from = 0, to = 0;
        int still = 2;
    };
    std::vector<Slide> slides;
    int layout = 0;  // picks which four slots the next layout shows
    btRigidBody* fish = nullptr;
    // The trail: a bubble body is made for each bubble, as the game makes one.
    btSphereShape bubbleShape{0.05f};  // a plain Bullet body needs a shape, even one that meets nothing
    struct Bubble {
        std::unique_ptr<btRigidBody> body;
        double madeAt;
    };
    std::vector<Bubble> bubbles;
    std::vector<double> trailDue;  // step times of the trail's bubbles still to come
    std::set<std::pair<const void*, const void*>> touching;
    double time = 0, stepped = 0, nextFlap = 0.4;
    float heading = 1;  // +1 flying right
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
        if (kinematic) b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (mass > 0) b->setActivationState(DISABLE_DEACTIVATION);
        if (trigger) b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addRigidBody(b);
        if (mass > 0) {
            b->setLinearFactor(btVector3(1, 1, 0));
            b->setAngularFactor(btVector3(0, 0, 0));
        }
        return b;
    }

    explicit BareWorld(Resting r = Resting::Asleep) : resting(r) {
        using namespace scenes::level;
        world.setGravity(btVector3(0, gravity, 0));
        world.setForceUpdateAllAabbs(resting == Resting::BulletDefaults);
        add(new btBoxShape(btVector3(wallThickness / 2, 6, 1)), btVector3(-wallInnerX - wallThickness / 2, 0, 0), 0, false);
        add(new btBoxShape(btVector3(wallThickness / 2, 6, 1)), btVector3(wallInnerX + wallThickness / 2, 0, 0), 0, false);
        add(new btBoxShape(btVector3(3.5f, slabThickness / 2, 1)), btVector3(0, ceilingY + slabThickness / 2, 0), 0, false);
        add(new btBoxShape(btVector3(3.5f, slabThickness / 2, 1)), btVector3(0, floorY - slabThickness / 2, 0), 0, false);
        for (int k = 0; k < 20; ++k) {
            obstacles.push_back(add(new btBoxShape(btVector3(obstacleReach / 2, obstacleHeight * 0.4f, 0.5f)),
                                    btVector3(hiddenX(k), slotY(k % 10), 0), 0, true));
            obstacles.back()->setActivationState(resting == Resting::Asleep ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        }
        slides.resize(obstacles.size());
        fish = add(new btCapsuleShapeX(fishRadius, fishLength - 2 * fishRadius), btVector3(0, fishStartY, 0), fishMass, false);
        fish->setLinearVelocity(btVector3(3 * heading, 0, 0));
        add(new btSphereShape(coinRadius), btVector3(2, 1, 0), 0, false, true);
        trail(0);
    }

    ~BareWorld() {
        for (auto& b : bubbles) world.removeRigidBody(b.body.get());
    }

    // Where the layout puts an obstacle: out of its wall by its reach, or inside it.
    static float hiddenX(std::size_t k) {
        const float x = scenes::level::wallInnerX + scenes::level::obstacleReach / 2 + 0.12f;
        return k < 10 ? x : -x;
    }
    static float shownX(std::size_t k) {
        const float x = scenes::level::wallInnerX - scenes::level::obstacleReach / 2;
        return k < 10 ? x : -x;
    }

    // The wall touched (right: obstacles 0-9) hides its layout; the other shows a new one.
    void turnAt(bool rightWall) {
        for (std::size_t k = 0; k < obstacles.size(); ++k) {
            Slide& s = slides[k];
            const bool touched = (k < 10) == rightWall;
            const bool shown = s.to == shownX(k) && s.start >= 0;
            if (touched && shown) s = {stepped, shownX(k), hiddenX(k), 0};
        }
        // Four slots clear of the height the fish holds, so that it flies on
        // to the wall as the pilot's fish does; which four changes every turn.
        ++layout;
        const std::size_t base = rightWall ? 10 : 0;
        const float y = scenes::level::fishStartY + 0.25f;
        for (int j = 0, shown = 0; j < 10 && shown < 4; ++j) {
            const int slot = (layout * 3 + j * 7) % 10;
            if (std::abs(scenes::level::slotY(slot) - y) < 1.2f) continue;
            const std::size_t k = base + static_cast<std::size_t>(slot);
            slides[k] = {stepped + 0.15, hiddenX(k), shownX(k), 0};
            ++shown;
        }
    }

    void slideObstacles() {
        for (std::size_t k = 0; k < obstacles.size(); ++k) {
            Slide& s = slides[k];
            btRigidBody* o = obstacles[k];
            const double along = s.start < 0 ? 2 : (stepped - s.start) / scenes::level::slideSeconds;
            if (along < 0 || along > 1 + 0.02 / scenes::level::slideSeconds) {
                // Standing still: one step to settle its velocity, then it sleeps.
                if (++s.still >= 2 && resting == Resting::Asleep && o->getActivationState() != ISLAND_SLEEPING)
                    o->forceActivationState(ISLAND_SLEEPING);
                continue;
            }
            s.still = 0;
            o->forceActivationState(DISABLE_DEACTIVATION);
            btTransform t;
            o->getMotionState()->getWorldTransform(t);
            const float f = static_cast<float>(std::min(along, 1.0));
            t.setOrigin(btVector3(s.from + (s.to - s.from) * f, t.getOrigin().y(), 0));
            o->getMotionState()->setWorldTransform(t);
        }
    }

    void trail(double at) {
        for (int i = 0; i < 3; ++i) trailDue.push_back(at + 0.1 * i);
    }

    void makeBubble() {
        btVector3 inertia(0, 0, 0);
        bubbleShape.calculateLocalInertia(scenes::level::bubbleMass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(scenes::level::bubbleMass, nullptr, &bubbleShape, inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(fish->getWorldTransform());
        body->setActivationState(DISABLE_DEACTIVATION);
        // Meets nothing, as a body without colliders does in the game.
        world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, 0);
        body->setGravity(btVector3(0, 0, 0));
        body->applyCentralForce(btVector3(0, 0, 3));
        bubbles.push_back({std::move(body), stepped});
    }

    double frame() {
        auto t0 = std::chrono::steady_clock::now();
        ZV_COUNTED(step());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

    void step() {
        time += kFrame;
        while (stepped + 0.02 <= time + 1e-9) {
            stepped += 0.02;
            // The fish flies at the game's speed, turns at a wall and flaps
            // to hold its height, as the pilot does; its trail comes and goes.
            btVector3 v = fish->getLinearVelocity();
            const btVector3 at = fish->getWorldTransform().getOrigin();
            const float turnX = scenes::level::wallInnerX - scenes::level::fishLength / 2 - 0.05f;
            if (at.x() * heading > turnX) {
                turnAt(heading > 0);
                heading = -heading;
            }
            v.setX(3 * heading);
            slideObstacles();
            if (stepped + 1e-9 >= nextFlap && at.y() < scenes::level::fishStartY && v.y() < 0) {
                nextFlap = stepped + 0.3;
                v.setY(5);
                if (trailDue.empty()) trail(stepped);
            }
            fish->setLinearVelocity(v);
            while (!trailDue.empty() && trailDue.front() <= stepped + 1e-9) {
                trailDue.erase(trailDue.begin());
                makeBubble();
            }
            while (!bubbles.empty() && bubbles.front().madeAt + 0.25 <= stepped + 1e-9) {
                world.removeRigidBody(bubbles.front().body.get());
                bubbles.erase(bubbles.begin());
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
    BareWorld w(state.range(0) ? Resting::Asleep : Resting::BulletDefaults);
    for (auto _ : state) state.SetIterationTime(w.frame());
    benchmark::DoNotOptimize(w.began);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareBulletFrame)->UseManualTime()->ArgName("asleep")->Arg(0)->Arg(1);

// The ratios themselves, in blocks of frames that take turns between the
// sides so that a burst of load on the machine falls on all; the median
// block's ratio is reported.
void reportRatio() {
    constexpr int kBlocks = 15, kFrames = 1500;
    PlayedRound round;
    round.start();
    BareWorld asleep(Resting::Asleep), defaults(Resting::BulletDefaults);
    std::vector<double> toAsleep, toDefaults;
    double roundSeconds = 0, asleepSeconds = 0, defaultSeconds = 0;
    for (int b = 0; b < kBlocks; ++b) {
        double r = 0, a = 0, d = 0;
        for (int f = 0; f < kFrames; ++f) r += round.next();
        for (int f = 0; f < kFrames; ++f) a += asleep.frame();
        for (int f = 0; f < kFrames; ++f) d += defaults.frame();
        toAsleep.push_back(r / a);
        toDefaults.push_back(r / d);
        roundSeconds += r;
        asleepSeconds += a;
        defaultSeconds += d;
    }
    benchmark::DoNotOptimize(asleep.began + defaults.began);
    std::sort(toAsleep.begin(), toAsleep.end());
    std::sort(toDefaults.begin(), toDefaults.end());
    const double frames = kBlocks * kFrames;
    auto line = [&](const char* what, double seconds, const std::vector<double>& ratios) {
        std::printf("engine's cost: a round frame %.1f us beside bare Bullet's %.1f us (%s): %.2fx by wall time "
                    "(median of %d blocks, %.2fx to %.2fx)\n",
                    roundSeconds / frames * 1e6, seconds / frames * 1e6, what, ratios[ratios.size() / 2], kBlocks,
                    ratios.front(), ratios.back());
    };
    line("its defaults", defaultSeconds, toDefaults);
    line("resting bodies asleep", asleepSeconds, toAsleep);
}

// `--count=round|bare|bare-defaults --frames=N`: one side alone, for an
// instruction count.
int countFrames(const char* side, long frames) {
    double seconds = 0;
    if (std::strcmp(side, "round") == 0) {
        PlayedRound round;
        round.start();
        for (long f = 0; f < frames; ++f) seconds += round.next();
        std::printf("round: the pilot thought %.2f us a frame beside it\n", round.piloting / static_cast<double>(frames) * 1e6);
    } else if (std::strcmp(side, "bare") == 0 || std::strcmp(side, "bare-defaults") == 0) {
        BareWorld bare(std::strcmp(side, "bare") == 0 ? Resting::Asleep : Resting::BulletDefaults);
        for (long f = 0; f < frames; ++f) seconds += bare.frame();
        benchmark::DoNotOptimize(bare.began);
    } else {
        std::fprintf(stderr, "round_bench: --count takes round, bare or bare-defaults\n");
        return 2;
    }
    std::printf("%s: %ld frames, %.2f us a frame\n", side, frames, seconds / static_cast<double>(frames) * 1e6);
    return 0;
}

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
    std::fflush(nullptr);  // or the child's stdout repeats what is still buffered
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
    const char* side = nullptr;
    long frames = 3000;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--count=", 8) == 0)
            side = argv[i] + 8;
        else if (std::strncmp(argv[i], "--frames=", 9) == 0)
            frames = std::clamp(std::atol(argv[i] + 9), 1L, 10'000'000L);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (side) return countFrames(side, frames);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    reportRatio();
    reportHeadlessPeakMemory(argv[0]);
    return 0;
}
