// Cost of drawing text labels, on SDL's software renderer (540×960 target).
// The software renderer blits at once, so the on-screen figure is mostly the
// blit a GPU renderer would do itself; the off-screen one is our own share.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/sdl/text_renderer.hpp"
#include "tests/software_text_target.hpp"

using namespace platform;

namespace {

struct Scene : testing_game::SoftwareTextTarget {
    Scene() : SoftwareTextTarget(540, 960) {
        engine.screen().resize(540, 960);
        GameObject& o = engine.create("Label");
        label = &o.add<TextLabel>();
        label->characterSize = 0.6f;  // about 58 px a line, a score-sized label
    }
    void draw() { text->draw(*label, label->gameObject(), *cam, viewport); }

    TextLabel* label = nullptr;
    SDL_Rect viewport{0, 0, 540, 960};
};

// The same label off screen: SDL drops the copy at once, leaving what the
// text renderer itself costs (cache check, placement, one copy call).
void BM_UnchangedLabel_OffscreenCopy(benchmark::State& state) {
    Scene s;
    s.label->setText("Best 1234");
    s.label->gameObject().transform().setPosition({0, 20, 0});
    for (auto _ : state) s.draw();
    state.counters["rasterisations"] = static_cast<double>(s.text->rasterisations());
}
BENCHMARK(BM_UnchangedLabel_OffscreenCopy);

void BM_UnchangedLabel_DrawAndSoftwareBlit(benchmark::State& state) {
    Scene s;
    s.label->setText("Best 1234");
    for (auto _ : state) {
        s.draw();
        SDL_RenderFlush(s.sdl);
    }
    state.counters["rasterisations"] = static_cast<double>(s.text->rasterisations());
}
BENCHMARK(BM_UnchangedLabel_DrawAndSoftwareBlit);

// A label whose text changes every frame: layout, glyphs and a new texture.
void BM_ChangingLabel(benchmark::State& state, const char* a, const char* b) {
    Scene s;
    bool flip = false;
    for (auto _ : state) {
        s.label->setText((flip = !flip) ? a : b);
        s.draw();
        SDL_RenderFlush(s.sdl);
    }
}
BENCHMARK_CAPTURE(BM_ChangingLabel, latin, "Best 1234", "Best 1235");
BENCHMARK_CAPTURE(BM_ChangingLabel, thai, "คะแนน 1234", "คะแนน 1235");
BENCHMARK_CAPTURE(BM_ChangingLabel, arabic, "النقاط 1234", "النقاط 1235");

}  // namespace

BENCHMARK_MAIN();
