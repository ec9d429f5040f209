#pragma once
// A small synthesizer for the game's sound effects: tones (sine, triangle,
// soft-edged square, seeded noise) with pitch sweeps, ADSR envelopes and
// one-pole filters, mixed into a float buffer and normalised into a clip.
// Everything is deterministic: the same tones give the same samples.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"

namespace platform::synth {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Noise };

// Times in seconds. Sustain holds until `release` before the tone's end.
struct Adsr {
    float attack = 0.004f;
    float decay = 0.05f;
    float sustain = 0.6f;  // level, 0 … 1
    float release = 0.05f;
};

struct Tone {
    Wave wave = Wave::Sine;
    float start = 0;       // offset into the sound
    float length = 0.1f;   // release included
    float freq = 440;      // Hz at the start
    float freqEnd = 0;     // Hz at the end, exponential sweep; 0 keeps `freq`
    float gain = 1;
    Adsr env{};
    float vibratoHz = 0;
    float vibratoSemitones = 0;
    float edge = 0.15f;    // Square: 0 hard … 1 close to a sine
    // One-pole filters on this tone alone; 0 leaves them off. The low-pass
    // cutoff can sweep (exponentially) from lowPassHz to lowPassEndHz.
    float lowPassHz = 0;
    float lowPassEndHz = 0;
    float highPassHz = 0;
    std::uint32_t seed = 1;  // Noise
};

// Samples of one tone, enveloped and filtered, `length` seconds long.
std::vector<float> renderTone(const Tone& t);

float envelopeAt(const Adsr& e, float t, float length);

// One-pole filters, in place.
void lowPass(std::vector<float>& x, float cutoffHz);
void highPass(std::vector<float>& x, float cutoffHz);

// Scales so the largest sample is `peak` of full scale, then rounds to
// int16; a silent buffer stays silent.
AudioClip toClip(std::string name, const std::vector<float>& x, float peak = 0.89f);

// A sound being built: tones mixed at their start offsets.
class Sound {
public:
    Sound& add(const Tone& t);
    Sound& lowPass(float cutoffHz);
    Sound& highPass(float cutoffHz);
    const std::vector<float>& samples() const { return mix_; }
    // Ends with a 3 ms fade so a filter's tail never stops on a click.
    AudioClip clip(std::string name, float peak = 0.89f) const;

private:
    std::vector<float> mix_;
};

}  // namespace platform::synth
