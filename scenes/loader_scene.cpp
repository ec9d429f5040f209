// The loading screen of the first scene: an underwater backdrop, the title,
// a bobbing fish, the loading indicator (a turning ring of bubbles over a
// filling bar) and the continue button, all seen through "HudCamera".

#include <cmath>

#include "foundation/accessibility.hpp"
#include "menus/loader.hpp"
#include "menus/traka_ucitavanja.hpp"
#include "platform/anim/animation.hpp"
#include "platform/audio/synth.hpp"
#include "scenes/art/fish_art.hpp"
#include "scenes/art/icons.hpp"
#include "scenes/dialog_kit.hpp"
#include "scenes/first_scene_parts.hpp"
#include "scenes/level.hpp"
#include "scenes/screen_fit.hpp"
#include "scenes/scene_kit.hpp"
#include "services/komunikacija.hpp"

namespace scenes {

using namespace platform;
using dialogs::ButtonLook;

namespace {

// This one name is the key the clip is made under, the key looked up in the engine's audio and the
// value the button's source is given, so the three must stay equal.
constexpr const char* kContinueSound = "nastavi";
constexpr float kPi = 3.14159265f;
constexpr Color kDeep = Color::hex(0x0b2a45);
constexpr Color kShallow = Color::hex(0x2386b8);
constexpr Color kSand = Color::hex(0xe8d3a0);

// Two rising notes and a sparkle: brighter than the button click.
AudioClip continueSound() {
    synth::Sound s;
    // The notes start at 0, 0.07 and 0.14 s and the first two last 0.12 s, so each overlaps the
    // next by 0.05 s. The last rings on to 0.46 s.
    const float notes[] = {784.0f, 1174.7f, 1568.0f};
    for (int i = 0; i < 3; ++i) {
        synth::Tone t;
        t.wave = synth::Wave::Sine;
        t.start = 0.07f * static_cast<float>(i);
        t.length = i == 2 ? 0.32f : 0.12f;
        t.freq = notes[i];
        t.gain = 0.8f;
        // Decay and release scale with the note, so short and long notes keep the same outline:
        // for 0.12 s the three times add up to 0.117 s, for 0.32 s to 0.307 s.
        t.env = synth::Adsr{0.003f, t.length * 0.6f, 0.25f, t.length * 0.35f};
        s.add(t);
        // Copied only once the tone is complete, so the quiet overtone shares its start, length
        // and envelope.
        synth::Tone octave = t;
        octave.freq *= 2;
        octave.gain = 0.18f;
        s.add(octave);
    }
    return s.clip(kContinueSound, 0.7f);
}

ShapeRenderer& shapes(GameObject& o, const char* layer, int order, std::vector<Shape> list) {
    auto& r = o.add<ShapeRenderer>();
    r.sortingLayer = layer;
    r.sortingOrder = order;
    r.shapes = std::move(list);
    return r;
}

void playLoop(GameObject& o, std::shared_ptr<Clip> clip) {
    auto& a = o.add<Animation>();
    // The name is copied out first because the move below leaves `clip` empty.
    const std::string name = clip->name;
    a.addClip(std::move(clip));
    a.play(name);
}

void backdrop(Engine& e) {
    const float h = level::cameraSize;
    auto& sea = kit::place(e, "More", {0, 0, 5});
    // With h = 5.6 the water is 13.2 tall, one unit past the view at the top and at the bottom.
    std::vector<Shape> water = {Shape::roundedRect({0, 0}, {40, 2 * h + 2}, 0, kShallow).withGradient(kDeep)};
    // Shafts of light from the surface.
    for (float x : {-2.4f, -0.6f, 1.5f}) {
        water.push_back(Shape::polygon({{x - 0.35f, h + 1}, {x + 0.45f, h + 1}, {x + 1.6f, -h * 0.4f}, {x + 0.2f, -h * 0.4f}},
                                       Color{1, 1, 1, 0.07f})
                            .withGradient(Color{1, 1, 1, 0}));
    }
    shapes(sea, "Zadnji", 0, std::move(water));

    // A sandy floor with a few weeds.
    auto& floor = kit::place(e, "Pesak", {0, -h, 4});
    // Points here are local to the floor object, which sits on the view's bottom edge: a local y
    // of 0.9 is 4.7 below the centre.
    std::vector<Shape> sand;
    std::vector<Vec2> dune;
    // 25 points, 20/24 apart, run from x = -10 to x = 10. Two sines of different pitch keep the
    // crest from looking regular.
    for (int i = 0; i <= 24; ++i) {
        const float x = -10 + static_cast<float>(i) * (20.0f / 24);
        dune.push_back({x, 0.9f + 0.18f * std::sin(x * 1.3f) + 0.1f * std::sin(x * 3.1f)});
    }
    // These two corners close the outline one unit below the view's edge, so the underside of the
    // sand stays out of sight.
    dune.push_back({10, -1});
    dune.push_back({-10, -1});
    for (float x : {-2.6f, -2.3f, 2.2f, 2.55f}) {
        std::vector<Vec2> weed;
        for (int k = 0; k <= 6; ++k) {
            const float y = 0.8f + 0.28f * static_cast<float>(k);
            // Adding x to the sine's angle bends each weed differently.
            weed.push_back({x + 0.12f * std::sin(static_cast<float>(k) * 1.4f + x), y});
        }
        sand.push_back(Shape::stroke(weed, 0.09f, Color::hex(0x2f9e6e)));
    }
    sand.push_back(Shape::polygon(dune, kSand).withGradient(Color::hex(0xc9ad72)));
    shapes(floor, "Zadnji", 2, std::move(sand));

    // Bubbles rising, each on its own clock.
    const struct { float x, r, seconds, phase; } bubbles[] = {
        {-2.7f, 0.10f, 7.0f, 0.1f}, {-1.9f, 0.16f, 9.0f, 0.6f}, {-0.8f, 0.07f, 6.0f, 0.3f},
        {0.4f, 0.12f, 8.0f, 0.8f},  {1.3f, 0.09f, 6.5f, 0.45f}, {2.4f, 0.15f, 10.0f, 0.2f},
        {2.9f, 0.06f, 5.5f, 0.7f},  {-2.2f, 0.05f, 5.0f, 0.9f},
    };
    // Pure decoration: with reduced motion they are not drawn at all.
    if (zorvel::access::reducedMotion(e)) return;
    // Reached only with full motion, so scenery that must show in both cases belongs above the
    // early return.
    int n = 0;
    for (auto& b : bubbles) {
        auto& o = kit::place(e, "Mehur" + std::to_string(++n), {b.x, -h, 3});
        shapes(o, "Zadnji", 3,
               {Shape::circle({0, 0}, b.r, Color{1, 1, 1, 0.18f}), Shape::circle({-b.r * 0.3f, b.r * 0.3f}, b.r * 0.3f, Color{1, 1, 1, 0.35f})});
        // Half a unit beyond the view at both ends hides even the largest bubble, radius 0.16,
        // when it jumps from top to bottom.
        const float from = -h - 0.5f, to = h + 0.5f;
        const float start = from + (to - from) * b.phase;
        // From its phase to the top, then round again from the bottom.
        const float t1 = b.seconds * (1 - b.phase);
        // Phase 0.1 over 7 s starts at y = -4.88, reaches 6.1 at 6.3 s, drops to -6.1 within
        // 0.0001 s and is back at -4.88 at 7 s. Both climbs have the same speed, so the loop shows
        // no seam. The phase must lie strictly between 0 and 1: at 0 the jump's key would fall
        // after the clip's end.
        playLoop(o, makeClip("uspon", b.seconds, true,
                             {{"", Channel::PositionY, {{0, start}, {t1, to}, {t1 + 0.0001f, from}, {b.seconds, start}}},
                              {"", Channel::PositionX, {{0, b.x}, {b.seconds * 0.5f, b.x + 0.15f}, {b.seconds, b.x}}}}));
    }
}

void title(Engine& e) {
    auto& o = kit::place(e, "Naslov", {0, 3.5f, 0});
    auto& t = o.add<TextLabel>();
    t.setText("Zorvel");
    t.characterSize = 1.15f;
    t.bold = true;
    t.material().color = Color{1, 1, 1, 1};
    t.sortingLayer = "Prvi";
    t.sortingOrder = 20;

    auto& fish = kit::place(e, "Ribica", {0, 1.1f, 0});
    fish.transform().setLocalScale({2.6f, 2.6f, 1});
    shapes(fish, "Default", 10, art::fishPicture(art::fishModel(1)));
    // The keys are absolute heights, so the 1.1 at both ends must follow the fish's placed y if
    // that is moved.
    playLoop(fish, makeClip("plivanje", 2.4f, true,
                            {{"", Channel::PositionY, {{0, 1.1f}, {1.2f, 1.3f}, {2.4f, 1.1f}}},
                             {"", Channel::RotationZ, {{0, -4}, {1.2f, 5}, {2.4f, -4}}}}));
}

// A ring of bubbles, brighter towards its head, turning; the bar below fills.
GameObject& indicator(Engine& e, zorvel::Loader& loader) {
    // Ring and bar hang under one parent, so the single handle given to the loader covers both.
    auto& whole = kit::place(e, "LoaderCeo", {0, -2.0f, 0});
    auto& ring = kit::place(e, "Krug", {0, 0.25f, 0}, &whole);
    std::vector<Shape> dots;
    constexpr int kDots = 10;
    for (int i = 0; i < kDots; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kDots;
        // f runs from 0.1 to 1: the first dot has radius 0.057 and alpha 0.235, the last 0.12 and
        // 1.
        const float f = static_cast<float>(i + 1) / kDots;
        dots.push_back(Shape::circle({0.55f * std::cos(a), 0.55f * std::sin(a)}, 0.05f + 0.07f * f, Color{1, 1, 1, 0.15f + 0.85f * f}));
    }
    shapes(ring, "Prvi", 20, std::move(dots));
    // 0 and 360 degrees are the same pose, so the turn repeats without a jerk.
    playLoop(ring, makeClip("okret", 1.2f, true, {{"", Channel::RotationZ, {{0, 0}, {1.2f, 360}}}}));

    auto& bar = kit::place(e, "Traka", {0, -0.95f, 0}, &whole);
    const Vec2 size{3.6f, 0.2f};
    // The trough stands out 0.04 past the fill's full size on every side, and a radius of half its
    // height makes the ends round.
    shapes(bar, "Prvi", 20, {Shape::roundedRect({0, 0}, {size.x + 0.08f, size.y + 0.08f}, (size.y + 0.08f) / 2, Color{0, 0.05f, 0.12f, 0.35f})});
    auto& fill = kit::place(e, "Punjenje", {0, 0, -0.01f}, &bar);
    auto& traka = bar.add<zorvel::TrakaUcitavanja>();
    traka.loader = &loader;
    // The fill starts with no shapes. The bar component gets its renderer along with the full size
    // and colour, and order 21 puts it over the trough's 20.
    traka.punjenje = &shapes(fill, "Prvi", 21, {});
    traka.velicina = size;
    traka.boja = Color::hex(0xffd166);
    return whole;
}

}  // namespace

void buildLoadingScreen(Engine& e, zorvel::komunikacija* bridge) {
    // Synthesised once per process: every simulated game builds this scene.
    static const AudioClip made = continueSound();
    // The static clip outlives any one engine, while each engine has its own audio, so the check
    // is made per engine.
    if (!e.audio().hasClip(kContinueSound)) e.audio().addClip(made);

    auto& camObject = kit::place(e, "HudCamera", {0, 0, -10});
    auto& camera = camObject.add<Camera>();
    camera.orthographicSize = level::cameraSize;
    camera.backgroundColor = kDeep;
    fitTallScreens(camera);

    backdrop(e);
    title(e);

    auto& o = kit::place(e, "Loader", {});
    auto& loader = o.add<zorvel::Loader>();
    loader.com = bridge;
    loader.HudCamera = &camera;
    // The loader has to exist before this call, because the bar inside the indicator keeps a
    // pointer to it.
    loader.loaderCeo = indicator(e, loader).handle();

    const ButtonLook look{.face = dialogs::kOrange, .icon = art::icons::play(dialogs::kWhite), .label = "Continue",
                          .labelHeight = 0.42f};
    // Same spot as the indicator, so the button takes its place on screen. It starts inactive to
    // keep the two from overlapping while loading.
    auto& holder = kit::place(e, "Nastavi", {0, -2.0f, 0});
    GameObject& button = dialogs::button(holder, std::string(zorvel::Loader::kNastavi), {0, 0}, {3.4f, 1.1f}, look);
    button.setActive(false);
    loader.continueDugme = button.handle();
    auto& sound = button.add<AudioSource>();
    sound.clip = kContinueSound;
    loader.dugmeZvuk = &sound;
}

}  // namespace scenes
