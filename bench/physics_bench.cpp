// Cost of one physics step for a scene shaped like a round: the player's
// capsule, four static walls, twenty kinematic boxes moved every step, one
// trigger.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/physics/physics.hpp"

namespace {

using namespace platform;

struct Round {
    MemoryStore store;
    Log log;
    Engine engine{{&store, &log}};
    GameObject* player = nullptr;
    std::vector<GameObject*> boxes;
    float t = 0;

    Round() {
        log.setEcho(false);
        auto& p = engine.create("Player");
        p.add<Rigidbody>().setUseGravity(true);
        auto& cap = p.add<CapsuleCollider>();
        cap.setRadius(0.3f);
        cap.setHeight(1.0f);
        player = &p;
        const Vec3 walls[][2] = {{{0, 6, 0}, {8, 0.5f, 1}}, {{0, -6, 0}, {8, 0.5f, 1}},
                                 {{-4, 0, 0}, {0.5f, 12, 1}}, {{4, 0, 0}, {0.5f, 12, 1}}};
        for (auto& w : walls) {
            auto& o = engine.create("Wall");
            o.transform().setPosition(w[0]);
            o.add<BoxCollider>().setSize(w[1]);
        }
        for (int i = 0; i < 20; ++i) {
            auto& o = engine.create("Pipe");
            o.add<Rigidbody>().setKinematic(true);
            o.add<BoxCollider>().setSize({0.8f, 3, 1});
            boxes.push_back(&o);
        }
        auto& goal = engine.create("Goal");
        goal.transform().setPosition({0, 0, 0});
        auto& g = goal.add<BoxCollider>();
        g.setSize({0.2f, 4, 1});
        g.setTrigger(true);
        move();
        engine.physics().step(0.02f);
    }

    // The pipes scroll left and wrap, as in play.
    void move() {
        t = std::fmod(t + 0.02f, 7.0f);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            float x = 3.5f - std::fmod(static_cast<float>(i % 10) * 0.7f + t, 7.0f);
            float y = (i < 10 ? 3.5f : -3.5f) + 0.5f * static_cast<float>(i % 3);
            boxes[i]->transform().setPosition({x, y, 0});
        }
        // Keep the player bobbing in the middle, flapping like a player would.
        auto* rb = player->get<Rigidbody>();
        if (player->transform().position().y < -1) rb->setVelocity({0, 4, 0});
    }
};

void BM_PhysicsStepRound(benchmark::State& state) {
    Round r;
    std::size_t began = 0;
    for (auto _ : state) {
        r.move();
        auto pairs = r.engine.physics().step(0.02f);
        began += pairs.size();
        benchmark::DoNotOptimize(pairs.data());
    }
    state.counters["began/step"] = benchmark::Counter(static_cast<double>(began), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStepRound);

// The scene-side work of the loop above without the step, to subtract.
void BM_ScrollOnly(benchmark::State& state) {
    Round r;
    for (auto _ : state) {
        r.move();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScrollOnly);

void BM_Raycast(benchmark::State& state) {
    Round r;
    for (auto _ : state) {
        auto hit = r.engine.physics().raycast({-3.9f, 0, -5}, {0, 0, 1}, 20, true);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_Raycast);

}  // namespace

BENCHMARK_MAIN();
