/*
 * Turns tone descriptions into 16-bit clips. For each sample renderTone runs the oscillator, then
 * the tone's own filters, then gain and envelope; Sound adds such tones into one float buffer, and
 * its clip method fades, scales and rounds a copy. Mixed samples may pass 1 until toClip scales
 * them. A filter on a Sound changes what is in the buffer at that moment, so tones added
 * afterwards stay unfiltered.
 */
#include "platform/audio/synth.hpp"

#include <algorithm>
#include <cmath>

namespace platform::synth {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kDt = 1.0f / static_cast<float>(kSampleRate);

std::size_t sampleCount(float seconds) {
    return seconds > 0 ? static_cast<std::size_t>(std::lround(seconds * static_cast<float>(kSampleRate))) : 0;
}

// Coefficient of y += a * (x - y) for a cutoff in Hz.
float onePoleAlpha(float cutoffHz) {
    // The upper bound is 0.45 * 44100 = 19845 Hz. Within these bounds the coefficient stays
    // between 0 and 1, so the filter moves towards its input without overshooting.
    float c = std::clamp(cutoffHz, 1.0f, 0.45f * static_cast<float>(kSampleRate));
    return 1.0f - std::exp(-kTwoPi * c * kDt);
}

float sweep(float from, float to, float u) {
    // The ratio needs both ends above zero; otherwise the start value holds. From 400 to 100 Hz, u
    // = 0.5 gives 400 * 0.25^0.5 = 200 Hz.
    if (to <= 0 || from <= 0) return from;
    return from * std::pow(to / from, u);
}

struct Noise {
    std::uint32_t s;
    // A zero state would stay zero through every shift and xor, so seed 0 is replaced.
    explicit Noise(std::uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

}  // namespace

float envelopeAt(const Adsr& e, float t, float length) {
    if (t < 0 || t >= length) return 0;
    float attack = std::max(e.attack, 0.001f);  // no clicks at the onset
    float release = std::clamp(e.release, 0.001f, length);
    float level;
    if (t < attack)
        level = t / attack;
    else if (t < attack + e.decay)
        level = 1.0f + (e.sustain - 1.0f) * (t - attack) / e.decay;
    else
        level = e.sustain;
    float releaseStart = length - release;
    // Scales whatever level the attack or decay has reached, so a short tone also runs down to
    // zero. With length 0.1 and release 0.05, t = 0.075 halves the level.
    if (t > releaseStart) level *= (length - t) / release;
    return level;
}

std::vector<float> renderTone(const Tone& t) {
    std::size_t n = sampleCount(t.length);
    std::vector<float> out(n);
    Noise noise(t.seed);
    float phase = 0;
    // The floor avoids dividing by zero for edge 0. Dividing by tanh(edgeK) later keeps the
    // square's peak at 1 for every edge.
    float edgeK = 1.0f / std::max(t.edge, 0.02f);
    float edgeNorm = std::tanh(edgeK);
    float lp = 0, hpIn = 0, hpOut = 0;
    float hpAlpha = t.highPassHz > 0 ? std::exp(-kTwoPi * t.highPassHz * kDt) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        float time = static_cast<float>(i) * kDt;
        float u = t.length > 0 ? time / t.length : 0;
        float f = sweep(t.freq, t.freqEnd, u);
        if (t.vibratoSemitones != 0)
            f *= std::exp2(t.vibratoSemitones / 12.0f * std::sin(kTwoPi * t.vibratoHz * time));
        float s = 0;
        switch (t.wave) {
            case Wave::Sine: s = std::sin(phase); break;
            case Wave::Triangle: s = 2.0f / 3.14159265f * std::asin(std::sin(phase)); break;
            case Wave::Square: s = std::tanh(edgeK * std::sin(phase)) / edgeNorm; break;
            case Wave::Noise: s = noise.next(); break;
        }
        // Phase is accumulated instead of computed from time, so sweeps and vibrato bend the pitch
        // without jumps in the wave. Wrapping keeps the float small and precise.
        phase += kTwoPi * f * kDt;
        if (phase > kTwoPi) phase -= kTwoPi;

        if (t.lowPassHz > 0) {
            lp += onePoleAlpha(sweep(t.lowPassHz, t.lowPassEndHz, u)) * (s - lp);
            s = lp;
        }
        if (t.highPassHz > 0) {
            hpOut = hpAlpha * (hpOut + s - hpIn);
            hpIn = s;
            s = hpOut;
        }
        out[i] = s * t.gain * envelopeAt(t.env, time, t.length);
    }
    return out;
}

void lowPass(std::vector<float>& x, float cutoffHz) {
    float a = onePoleAlpha(cutoffHz), y = 0;
    for (float& v : x) v = y += a * (v - y);
}

void highPass(std::vector<float>& x, float cutoffHz) {
    float a = std::exp(-kTwoPi * std::max(cutoffHz, 1.0f) * kDt);
    float prevIn = 0, y = 0;
    for (float& v : x) {
        y = a * (y + v - prevIn);
        prevIn = v;
        v = y;
    }
}

AudioClip toClip(std::string name, const std::vector<float>& x, float peak) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = kSampleRate;
    float maxAbs = 0;
    for (float v : x) maxAbs = std::max(maxAbs, std::abs(v));
    // With peak 0.89 the loudest sample lands on 29163. Silence gets scale 0, which avoids a
    // division by zero.
    float scale = maxAbs > 0 ? std::clamp(peak, 0.0f, 1.0f) * 32767.0f / maxAbs : 0;
    clip.samples.reserve(x.size());
    for (float v : x) {
        float s = std::clamp(std::round(v * scale), -32767.0f, 32767.0f);
        clip.samples.push_back(static_cast<std::int16_t>(s));
    }
    return clip;
}

Sound& Sound::add(const Tone& t) {
    std::vector<float> tone = renderTone(t);
    std::size_t at = sampleCount(t.start);
    // The buffer only grows, and new room is zero, so a late start leaves silence before it.
    if (mix_.size() < at + tone.size()) mix_.resize(at + tone.size());
    for (std::size_t i = 0; i < tone.size(); ++i) mix_[at + i] += tone[i];
    return *this;
}

AudioClip Sound::clip(std::string name, float peak) const {
    std::vector<float> x = mix_;
    std::size_t fade = std::min(x.size(), sampleCount(0.003f));
    // Runs backwards from the last sample, which is multiplied by 0. At 44100 Hz the fade covers
    // 132 samples, or the whole sound if it is shorter.
    for (std::size_t i = 0; i < fade; ++i)
        x[x.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return toClip(std::move(name), x, peak);
}

Sound& Sound::lowPass(float cutoffHz) {
    // The qualifier is needed: a plain lowPass would find this member and not the free function.
    synth::lowPass(mix_, cutoffHz);
    return *this;
}

Sound& Sound::highPass(float cutoffHz) {
    synth::highPass(mix_, cutoffHz);
    return *this;
}

}  // namespace platform::synth
