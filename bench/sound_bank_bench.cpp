// Start-up cost of making the game's sound effects in code.

#include <benchmark/benchmark.h>

#include "platform/audio/audio.hpp"
#include "scenes/sound_bank.hpp"

namespace {

void BM_AddGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        platform::SilentAudioDevice device;
        platform::Audio audio(device);
        scenes::addGameSounds(audio);
        benchmark::DoNotOptimize(audio.clip("wall"));
    }
}
BENCHMARK(BM_AddGameSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
