// The synthesizer and the game's sound effects.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/audio/synth.hpp"
#include "scenes/sound_bank.hpp"

using namespace platform;
using namespace platform::synth;

namespace {

// Keeps every clip it is given, as a sound device would.
struct Keeper : AudioDevice {
    // Clips in the order they arrived. AllTenAreThereAudibleShortAndUnclipped counts these to
    // prove that the clips reached the device as well as `audio`.
    std::vector<AudioClip> loaded;
    void load(const AudioClip& c) override { loaded.push_back(c); }
    void play(int, const std::string&, float) override {}
    void stop(int) override {}
    bool isPlaying(int) const override { return false; }
    void setMasterVolume(float) override {}
};

// Squares are taken and summed as double because a few loud samples would overflow a 32-bit int:
// 32767 squared is already about 1.07e9. An empty clip gives 0 instead of dividing by zero.
double rms(const std::vector<std::int16_t>& s) {
    double sum = 0;
    for (auto v : s) sum += double(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// Each sample is widened to int before abs, so -32768 gives 32768, which 16 bits cannot hold.
// Silence and an empty clip both give 0.
int peak(const std::vector<std::int16_t>& s) {
    int p = 0;
    for (auto v : s) p = std::max(p, std::abs(int(v)));
    return p;
}

TEST(Synth, ToneHasItsPitchAndEnvelope) {
    Tone t;
    t.freq = 441;  // 100 samples a period
    t.length = 0.5f;
    // Full level between two 10 ms ramps: the maximum can reach 1.0, yet both ends are quiet.
    t.env = Adsr{0.01f, 0.0f, 1.0f, 0.01f};
    std::vector<float> x = renderTone(t);
    ASSERT_EQ(x.size(), 22050u);
    // A crossing is a change between negative and not negative. Zero counts as not negative, so
    // -0.1, 0, 0.1 is one crossing, not two.
    int crossings = 0;
    for (std::size_t i = 1; i < x.size(); ++i)
        if ((x[i - 1] < 0) != (x[i] < 0)) ++crossings;
    EXPECT_NEAR(crossings, 441, 3);  // two a period, 220.5 periods
    EXPECT_NEAR(*std::max_element(x.begin(), x.end()), 1.0f, 0.01f);
    EXPECT_EQ(x.front(), 0.0f) << "starts from silence";
    EXPECT_LT(std::abs(x.back()), 0.01f) << "ends in silence";

    t.freqEnd = 882;  // a sweep up an octave has more crossings in its second half
    x = renderTone(t);
    int first = 0, second = 0;
    for (std::size_t i = 1; i < x.size(); ++i)
        if ((x[i - 1] < 0) != (x[i] < 0)) ++(i < x.size() / 2 ? first : second);
    // A linear sweep averages about 551 Hz in the first half and 772 Hz in the second, a ratio of
    // 1.4, so 1.3 leaves some slack.
    EXPECT_GT(second, first * 1.3);
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleases) {
    // Attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s. In a note of 1 s the release
    // starts at 0.8, so 0.9 is halfway down from 0.5, at 0.25.
    Adsr e{0.1f, 0.1f, 0.5f, 0.2f};
    EXPECT_FLOAT_EQ(envelopeAt(e, 0.05f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(envelopeAt(e, 0.1f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(envelopeAt(e, 0.15f, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(envelopeAt(e, 0.5f, 1.0f), 0.5f);
    EXPECT_NEAR(envelopeAt(e, 0.9f, 1.0f), 0.25f, 1e-5f);
    EXPECT_EQ(envelopeAt(e, 1.0f, 1.0f), 0.0f);
    EXPECT_EQ(envelopeAt(e, -0.1f, 1.0f), 0.0f);
}

TEST(Synth, LowPassTamesHighFrequencies) {
    // Sums squared samples, so the bounds below are on energy: 0.05 of the energy is about 22% of
    // the amplitude. Cutoff 0 serves as the unfiltered reference.
    auto energyAfter = [](float freq, float cutoff) {
        Tone t;
        t.freq = freq;
        t.length = 0.2f;
        t.lowPassHz = cutoff;
        double e = 0;
        for (float v : renderTone(t)) e += double(v) * v;
        return e;
    };
    EXPECT_GT(energyAfter(200, 1000), 0.8 * energyAfter(200, 0));
    EXPECT_LT(energyAfter(8000, 1000), 0.05 * energyAfter(8000, 0));
}

TEST(Synth, ClipIsNormalisedWithoutClipping) {
    std::vector<float> loud{0.0f, 3.0f, -6.0f, 1.5f};
    AudioClip c = toClip("x", loud, 0.5f);
    // The loudest sample, -6, is scaled to half of full range and the rest follow: 3 / 6 * 0.5 *
    // 32767 = 8191.75, rounded to 8192.
    EXPECT_EQ(c.samples, (std::vector<std::int16_t>{0, 8192, -16384, 4096}));
    EXPECT_EQ(c.sampleRate, 44100);
    EXPECT_EQ(peak(toClip("x", loud, 1.0f).samples), 32767);
    // Silence has no peak to scale by and must stay at zero.
    EXPECT_EQ(peak(toClip("silent", std::vector<float>(10, 0.0f)).samples), 0);
}

TEST(Synth, NoiseIsSeeded) {
    Tone n;
    n.wave = Wave::Noise;
    n.seed = 4;
    std::vector<float> a = renderTone(n);
    EXPECT_EQ(a, renderTone(n));
    n.seed = 5;
    EXPECT_NE(a, renderTone(n));
}

class GameSounds : public ::testing::Test {
protected:
    GameSounds() { scenes::addGameSounds(audio); }
    // Declared before `audio`, which is built on it: members are constructed in this order and
    // destroyed in reverse.
    Keeper device;
    Audio audio{device};
};

TEST_F(GameSounds, AllTenAreThereAudibleShortAndUnclipped) {
    ASSERT_EQ(device.loaded.size(), 10u) << "each clip reaches the device";
    int underThird = 0;
    for (const char* name : scenes::soundNumberClips()) {
        SCOPED_TRACE(name);
        const AudioClip* c = audio.clip(name);
        // Fatal on purpose, since the lines below dereference the clip.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->sampleRate, 44100);
        EXPECT_GT(c->seconds(), 0.02f);
        EXPECT_LE(c->seconds(), 1.0f);
        if (c->seconds() < 0.3f) ++underThird;
        int p = peak(c->samples);
        EXPECT_GT(p, 8000) << "clearly audible";
        EXPECT_LT(p, 32767) << "headroom left, nothing clipped";
        EXPECT_GT(rms(c->samples), 1000);
        // Starts and ends near silence: no click at either end.
        EXPECT_LT(std::abs(c->samples.front()), 200);
        EXPECT_LT(std::abs(c->samples.back()), 200);
    }
    EXPECT_GE(underThird, 5);
}

TEST_F(GameSounds, NamesAreInSoundNumberOrderAndClipsDiffer) {
    const auto& names = scenes::soundNumberClips();
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()),
              (std::vector<std::string>{"choose", "click", "death", "denied", "duelEnd", "duelWinner", "coin", "spare",
                                        "flap", "wall"}));
    // Equal sample vectors collapse into one entry, so ten entries mean no two names share a
    // sound.
    std::set<std::vector<std::int16_t>> distinct;
    for (const char* n : names) distinct.insert(audio.clip(n)->samples);
    EXPECT_EQ(distinct.size(), 10u);
}

TEST_F(GameSounds, SameEveryTime) {
    Keeper again;
    Audio second{again};
    scenes::addGameSounds(second);
    for (const char* n : scenes::soundNumberClips()) EXPECT_EQ(audio.clip(n)->samples, second.clip(n)->samples) << n;
}

// Heard three times a second, the flap must stay gentle next to the others.
TEST_F(GameSounds, FlapIsQuieterThanTheEvents) {
    double flap = rms(audio.clip("flap")->samples);
    for (const char* n : {"coin", "death", "wall", "choose"}) EXPECT_LT(flap, rms(audio.clip(n)->samples)) << n;
    // At three flaps a second one comes about every 0.33 s, so each sound ends before the next
    // begins.
    EXPECT_LT(audio.clip("flap")->seconds(), 0.2f);
}

}  // namespace
