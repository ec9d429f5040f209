// The floor the game is measured against: a bare SDL program.
//
//   bare_sdl_start                         opens a window, presents once and
//                                          prints the clock (CLOCK_MONOTONIC, ns)
//                                          at that moment: the start-up floor
//   bare_sdl_start --seconds S --sprites N [--warmup W]
//                                          what a minimal renderer of a scene
//                                          draws: one full-window texture and N
//                                          moving sprites a frame at 60 Hz, paced
//                                          as the game paces (vsync, or a sleep
//                                          to the next frame's deadline); after W
//                                          seconds of warm-up it measures S
//                                          seconds and prints one line: its
//                                          whole-process CPU per second, frames,
//                                          missed frames, p99 frame interval, peak RSS
//
// frame_bench runs it beside the game, in the same run.

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/sdl/frame_pacer.hpp"

namespace {

constexpr int kW = 540, kH = 960;
// Used by the pacer and by the missed-frame test, so both judge a frame by the same length.
constexpr double kPeriod = 1.0 / 60.0;

// The clock id decides what is measured: elapsed time with CLOCK_MONOTONIC, CPU time of all
// threads with CLOCK_PROCESS_CPUTIME_ID.
double clockSeconds(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

int firstPresent() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW, kH,
                                     SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) return 1;
    // Vsync is not requested here, unlike in frames(), so the start-up figure does not ask for a
    // wait on the display's refresh.
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 30, 90, 122, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    timespec ts{};
    // Read right after the present returns, before any printing or teardown. The monotonic clock
    // is shared by all processes, so a parent can subtract the moment it spawned this one.
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::printf("presented %lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
    // Stdout is fully buffered when it goes to a pipe, so the line is pushed out before teardown
    // starts.
    std::fflush(stdout);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

// Paints the picture in a surface, then copies it to a texture that the caller owns. Returns null
// if either cannot be created.
SDL_Texture* makeTexture(SDL_Renderer* r, int w, int h, bool round) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Measures from the pixel's centre to the middle of the picture, as a fraction of its
            // size; 0.25 is the square of the radius 0.5. At 48x48 the corner pixel gives about
            // 0.479 and is transparent, while the leftmost pixel of row 24 gives about 0.240 and
            // is opaque.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
            const bool in = !round || dx * dx + dy * dy < 0.25f;
            // Integer arithmetic, from 60 in the top row to 179 in the last of 960 rows, so it
            // stays within a byte.
            const Uint8 g = static_cast<Uint8>(60 + 120 * y / h);
            // The pitch is in bytes and may include padding, so the row step is pitch / 4 pixels
            // rather than w.
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 30, g, 150, in ? 255 : 0);
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    // The round sprite needs blending for its transparent corners; the opaque background is copied
    // without it.
    if (t) SDL_SetTextureBlendMode(t, round ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return t;
}

// Sorts its own copy and takes the nearest rank: for 600 values, p99 is index lround(593.01) =
// 593.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(std::lround(p * static_cast<double>(v.size() - 1)))];
}

int frames(double seconds, int sprites, double warmup) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW, kH,
                                     SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) return 1;
    SDL_Texture* back = makeTexture(r, kW, kH, false);
    SDL_Texture* sprite = makeTexture(r, 48, 48, true);
    if (!back || !sprite) return 1;

    const double start = clockSeconds(CLOCK_MONOTONIC);
    // A negative value means "not yet": no measurement begun, or no earlier present to take an
    // interval from.
    double measureFrom = -1, cpuFrom = 0, lastPresent = -1;
    platform::FramePacer pacer(kPeriod);
    std::vector<double> intervals;
    int missed = 0, count = 0;
    for (;;) {
        SDL_Event e;
        // The queue is emptied but the events are ignored, so only the clock ends the run.
        while (SDL_PollEvent(&e)) {
        }
        const double now = clockSeconds(CLOCK_MONOTONIC);
        // Both starting points are taken before this frame is drawn, so its work falls inside the
        // measurement.
        if (measureFrom < 0 && now - start >= warmup) {
            measureFrom = now;
            cpuFrom = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
        }
        if (measureFrom >= 0 && now - measureFrom >= seconds) break;
        SDL_RenderCopy(r, back, nullptr, nullptr);
        const double t = now - start;
        for (int i = 0; i < sprites; ++i) {
            // The position follows elapsed time, not the frame count, so a late frame does not
            // slow the motion. Each sprite has its own phase and reach, and the 24 centres it: at
            // t = 0 sprite 0 is drawn at x = 270 + 60 - 24 = 306.
            const double a = t * 0.7 + i * 0.9;
            SDL_Rect d{static_cast<int>(kW / 2 + std::cos(a) * (60 + 5 * i)) - 24, static_cast<int>(kH / 2 + std::sin(a * 1.3) * (80 + 7 * i)) - 24,
                       48, 48};
            SDL_RenderCopy(r, sprite, nullptr, &d);
        }
        SDL_RenderPresent(r);
        // The same pacing as the game's window.
        double after = clockSeconds(CLOCK_MONOTONIC);
        if (const double wait = pacer.afterPresent(after); wait > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            // Read again after the sleep, so the interval covers the pacing as well as the
            // drawing.
            after = clockSeconds(CLOCK_MONOTONIC);
        }
        if (measureFrom >= 0) {
            ++count;
            if (lastPresent >= 0) {
                intervals.push_back((after - lastPresent) * 1e3);
                // The limit is 25 ms. A longer gap counts as one missed frame, however many
                // periods it spans.
                if (after - lastPresent > 1.5 * kPeriod) ++missed;
            }
        }
        // Also kept up to date during warm-up, so the first measured frame normally has an
        // interval. With no warm-up there is one interval fewer than frames.
        lastPresent = after;
    }
    // Taken before the textures and window are destroyed, so teardown is not charged to the
    // frames.
    const double cpu = clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuFrom;
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    // frame_bench finds each figure by its label and the space after it, so the labels must stay
    // as they are. Linux gives ru_maxrss in KiB, hence the division by 1024; it is the peak of the
    // whole process, warm-up included.
    std::printf("bare cpu_per_s %.4f frames %d missed %d p99_ms %.3f rss_mib %.1f\n", cpu / seconds, count, missed,
                percentile(intervals, 0.99), static_cast<double>(self.ru_maxrss) / 1024.0);
    std::fflush(stdout);
    // Textures go before their renderer, because destroying the renderer frees them too and would
    // leave these pointers dangling.
    SDL_DestroyTexture(sprite);
    SDL_DestroyTexture(back);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

}  // namespace

// Options are read as name and value pairs; unknown names are skipped and a last name without a
// value is ignored. Without a positive --seconds the program runs the start-up measurement.
int main(int argc, char** argv) {
    double seconds = 0, warmup = 1;
    int sprites = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--sprites")) sprites = std::clamp(std::atoi(argv[i + 1]), 0, 10000);
        else if (!std::strcmp(argv[i], "--warmup")) warmup = std::atof(argv[i + 1]);
    }
    return seconds > 0 ? frames(seconds, sprites, warmup) : firstPresent();
}
