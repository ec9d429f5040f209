/*
 * Synthesises the game's sound effects and links them to sound numbers. Each maker adds tones to a
 * Sound and turns it into a named clip; the sound table decides which makers run, matched by clip
 * name. The finished clips are kept for the life of the process and added to each Audio passed in,
 * while a second list, built from the same table, turns a number into a clip name. A new sound
 * therefore needs both a table entry and a maker under the same name.
 */
#include "scenes/sound_bank.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/sound_clips.hpp"
#include "platform/audio/synth.hpp"

namespace scenes {

using platform::AudioClip;
using platform::synth::Adsr;
using platform::synth::Sound;
using platform::synth::Tone;
using platform::synth::Wave;

namespace {

// A struck note: fast attack, then it rings away.
Tone pluck(Wave w, float start, float length, float freq, float gain, float ring) {
    Tone t;
    t.wave = w;
    t.start = start;
    t.length = length;
    t.freq = freq;
    t.gain = gain;
    // Sustain is zero, so the note fades over `ring` seconds after a 2 ms attack instead of
    // holding a level until it ends.
    t.env = Adsr{0.002f, ring, 0.0f, 0.02f};
    return t;
}

// A bell-like note: the fundamental with a little of its octave and twelfth.
void chime(Sound& s, float start, float length, float freq, float gain) {
    // Higher partials are quieter and stop sooner, as on a real bell. For a length of 0.2 the
    // fundamental rings 0.18 s, the octave 0.1 s and the twelfth 0.06 s.
    s.add(pluck(Wave::Sine, start, length, freq, gain, length * 0.9f));
    s.add(pluck(Wave::Sine, start, length * 0.6f, freq * 2.0f, gain * 0.25f, length * 0.5f));
    s.add(pluck(Wave::Sine, start, length * 0.35f, freq * 3.0f, gain * 0.08f, length * 0.3f));
}

// The second note enters at 0.08 while the first, 0.16 long, still sounds, so the two run
// together; the whole lasts 0.3 s.
AudioClip makeChoose(std::string name) {
    Sound s;
    chime(s, 0.0f, 0.16f, 1046.5f, 0.8f);  // C6
    chime(s, 0.08f, 0.22f, 1568.0f, 1.0f); // G6
    return s.clip(std::move(name), 0.8f);
}

AudioClip makeClick(std::string name) {
    Sound s;
    // Noise has no pitch, hence the frequency of 0; the low pass shapes its colour instead.
    Tone tick = pluck(Wave::Noise, 0, 0.012f, 0, 0.5f, 0.006f);
    tick.lowPassHz = 3500;
    tick.seed = 7;
    s.add(tick);
    Tone body = pluck(Wave::Sine, 0, 0.03f, 1500, 0.8f, 0.015f);
    body.freqEnd = 1100;
    s.add(body);
    return s.clip(std::move(name), 0.55f);
}

AudioClip makeDeath(std::string name) {
    Sound s;
    // The sinking voice: a wavering glide from 620 down to 140 Hz that lasts longer than the
    // bubbles, the last of which ends at 0.4 s.
    s.add(Tone{.wave = Wave::Triangle, .length = 0.55f, .freq = 620, .freqEnd = 140,
               .env = Adsr{0.005f, 0.1f, 0.7f, 0.2f}, .vibratoHz = 9, .vibratoSemitones = 1.2f, .lowPassHz = 2500});
    // Bubbles rise in pitch one by one while the fish sinks.
    const float bubbles[][2] = {{0.02f, 900}, {0.13f, 760}, {0.24f, 620}, {0.35f, 500}};
    for (auto& b : bubbles) {
        Tone bub = pluck(Wave::Sine, b[0], 0.05f, b[1], 0.45f, 0.04f);
        // Each bubble glides up by 45 percent, 900 to 1305 Hz for the first, although each one
        // starts lower than the one before.
        bub.freqEnd = b[1] * 1.45f;
        s.add(bub);
    }
    return s.clip(std::move(name), 0.85f);
}

AudioClip makeDenied(std::string name) {
    Sound s;
    // Two bursts of 0.11 s starting 0.15 s apart, which leaves 0.04 s of silence between them.
    for (float start : {0.0f, 0.15f}) {
        for (float f : {150.0f, 153.0f}) {  // a slight detune beats like a buzzer
            s.add(Tone{.wave = Wave::Square, .start = start, .length = 0.11f, .freq = f, .freqEnd = f * 0.9f,
                       .gain = 0.5f, .env = Adsr{0.006f, 0.03f, 0.8f, 0.03f}, .edge = 0.2f});
        }
    }
    // Works on the sound as a whole, where a tone's own lowPassHz shapes that tone alone.
    s.lowPass(1400);
    return s.clip(std::move(name), 0.75f);
}

AudioClip makeDuelEnd(std::string name) {
    Sound s;
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        bool last = i == 3;
        float start = 0.08f * static_cast<float>(i);
        // Notes start every 0.08 s and the short ones last 0.1 s, so they overlap slightly. The
        // last starts at 0.24 s and is held to 0.6 s, with a longer release and a light vibrato.
        float length = last ? 0.36f : 0.1f;
        const Tone lead{.wave = Wave::Triangle, .start = start, .length = length, .freq = notes[i],
                        .env = Adsr{0.004f, 0.04f, last ? 0.6f : 0.7f, last ? 0.18f : 0.03f},
                        .vibratoHz = last ? 6.0f : 0.0f, .vibratoSemitones = last ? 0.15f : 0.0f};
        s.add(lead);
        // Copied from the lead so that timing, pitch and envelope stay in step; only the colour
        // and the gain change.
        Tone brass = lead;
        brass.wave = Wave::Square;
        brass.edge = 0.35f;
        brass.gain = 0.3f;
        brass.lowPassHz = 3000;
        s.add(brass);
    }
    return s.clip(std::move(name), 0.85f);
}

AudioClip makeDuelWinner(std::string name) {
    Sound s;
    // E major pentatonic, climbing.
    const float notes[] = {1318.5f, 1480.0f, 1661.2f, 1975.5f, 2217.5f, 2637.0f, 2960.0f, 3322.4f};
    for (int i = 0; i < 8; ++i) {
        // Starts run from 0 to 0.245 s and gains from 0.5 to 0.85, so the climb also grows louder.
        float start = 0.035f * static_cast<float>(i);
        float gain = 0.5f + 0.05f * static_cast<float>(i);
        s.add(pluck(Wave::Sine, start, 0.2f, notes[i], gain, 0.18f));
        s.add(pluck(Wave::Triangle, start, 0.08f, notes[i] * 2.0f, gain * 0.15f, 0.06f));
    }
    // A bed of high noise that swells for 0.25 s and outlasts the final note, which ends at 0.445
    // s.
    s.add(Tone{.wave = Wave::Noise, .length = 0.48f, .gain = 0.12f, .env = Adsr{0.25f, 0.05f, 0.8f, 0.18f},
               .highPassHz = 6000, .seed = 11});
    return s.clip(std::move(name), 0.8f);
}

AudioClip makeCoin(std::string name) {
    Sound s;
    for (auto [start, length, freq] : {std::tuple{0.0f, 0.075f, 987.77f}, std::tuple{0.07f, 0.22f, 1318.5f}}) {
        // Decay and release scale with the note's length, so the short first note and the long
        // second one keep the same shape.
        s.add(Tone{.wave = Wave::Square, .start = start, .length = length, .freq = freq,
                   .env = Adsr{0.002f, length * 0.5f, 0.35f, length * 0.45f}, .edge = 0.3f, .lowPassHz = 6000});
    }
    return s.clip(std::move(name), 0.7f);
}

AudioClip makeSpare(std::string name) {
    Sound s;
    s.add(Tone{.length = 0.07f, .freq = 660, .freqEnd = 880, .env = Adsr{0.006f, 0.02f, 0.7f, 0.04f}});
    s.add(pluck(Wave::Sine, 0, 0.05f, 1760, 0.12f, 0.03f));
    return s.clip(std::move(name), 0.55f);
}

// Heard several times a second: soft, short, and mostly air.
AudioClip makeFlap(std::string name) {
    Sound s;
    // The low pass opens from 500 to 2600 Hz during the tone, which brightens the whoosh as it
    // goes.
    s.add(Tone{.wave = Wave::Noise, .length = 0.11f, .gain = 0.7f, .env = Adsr{0.015f, 0.04f, 0.5f, 0.05f},
               .lowPassHz = 500, .lowPassEndHz = 2600, .highPassHz = 250, .seed = 3});
    Tone bloop = pluck(Wave::Sine, 0.005f, 0.07f, 260, 0.45f, 0.06f);
    bloop.freqEnd = 480;
    bloop.env.attack = 0.004f;
    s.add(bloop);
    s.lowPass(5000);
    return s.clip(std::move(name), 0.5f);
}

AudioClip makeWall(std::string name) {
    Sound s;
    const Adsr thud{0.002f, 0.06f, 0.3f, 0.07f};
    s.add(Tone{.length = 0.14f, .freq = 190, .freqEnd = 95, .env = thud});
    // An octave above the main thud and shorter; both voices fall by an octave, here 380 to 190
    // Hz.
    s.add(Tone{.wave = Wave::Triangle, .length = 0.09f, .freq = 380, .freqEnd = 190, .gain = 0.3f, .env = thud});
    Tone knock = pluck(Wave::Noise, 0, 0.012f, 0, 0.4f, 0.008f);
    knock.lowPassHz = 1800;
    knock.seed = 5;
    s.add(knock);
    return s.clip(std::move(name), 0.85f);
}

// The maker of each clip the sound table names.
struct Maker {
    std::string_view clip;
    AudioClip (*make)(std::string name);
};
// Looked up by name, so the order is free, but the names must match the sound table exactly. Keep
// the array size equal to the number of entries: spare slots would hold an empty name and a null
// function.
constexpr std::array<Maker, 10> kMakers{{
    {"choose", makeChoose},
    {"click", makeClick},
    {"death", makeDeath},
    {"denied", makeDenied},
    {"duelEnd", makeDuelEnd},
    {"duelWinner", makeDuelWinner},
    {"coin", makeCoin},
    {"spare", makeSpare},
    {"flap", makeFlap},
    {"wall", makeWall},
}};

std::vector<AudioClip> makeNumberedClips() {
    std::vector<AudioClip> clips;
    for (const auto& numbered : zorvel::sound::kClips) {
        const auto maker = std::find_if(kMakers.begin(), kMakers.end(),
                                        [&](const Maker& m) { return m.clip == numbered.clip; });
        // A table name without a maker stops the first addGameSounds call with an exception rather
        // than leaving a sound silently absent.
        if (maker == kMakers.end()) throw std::logic_error("no sound made for \"" + std::string(numbered.clip) + "\"");
        clips.push_back(maker->make(std::string(numbered.clip)));
    }
    return clips;
}

}  // namespace

void addGameSounds(platform::Audio& audio) {
    // Made once per process: a relaunch or a simulated game copies them
    // instead of synthesising them again.
    static const std::vector<platform::AudioClip> clips = makeNumberedClips();
    for (const auto& clip : clips) audio.addClip(clip);
}

const std::array<const char*, 10>& soundNumberClips() {
    static const std::array<const char*, 10> names = [] {
        // Starts as all null, so a number absent from the table would read as a null name. Sound 1
        // goes to index 0 and sound 10 to index 9; a number outside 1 to 10 makes at() throw.
        std::array<const char*, 10> byNumber{};
        // The table's names are literals, so each view ends in a nul.
        for (const auto& numbered : zorvel::sound::kClips)
            byNumber.at(static_cast<std::size_t>(numbered.number - 1)) = numbered.clip.data();
        return byNumber;
    }();
    return names;
}

}  // namespace scenes
