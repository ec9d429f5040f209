// Clips, sources and the SDL_mixer device (on SDL's dummy driver when there is no sound card).

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>

#include "platform/audio/synth.hpp"
#include "platform/engine/engine.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "scenes/sound_bank.hpp"

using namespace platform;

namespace {

// Checks the audio layer from both ends: first against a device that only writes down what it is
// told, then against the real SDL mixer. The recording device turns the calls that change it into
// lines of text in one vector, so a test compares a whole call sequence, order included, in one
// step. The SDL tests get a new device and a quiet log each, and read results back through
// isPlaying, the mixer's own queries and the log. Clips are synthesized tones, so no sound files
// are needed.
struct Recorder : AudioDevice {
    std::vector<std::string> events;
    void load(const AudioClip& c) override { events.push_back("load " + c.name); }
    void play(int s, const std::string& c, float v) override {
        // Volumes become whole percents by truncation, so the tests use fractions that are exact
        // in binary: 0.25 gives 25, while an inexact one could land one lower.
        events.push_back("play " + std::to_string(s) + " " + c + " " + std::to_string(static_cast<int>(v * 100)));
    }
    void stop(int s) override { events.push_back("stop " + std::to_string(s)); }
    bool isPlaying(int s) const override { return s == playing; }
    void setMasterVolume(float v) override { events.push_back("master " + std::to_string(static_cast<int>(v * 100))); }
    // The one source reported as sounding; -1 matches none of the ids the tests use.
    int playing = -1;
};

AudioClip clip(const std::string& name, float seconds) {
    synth::Tone t;
    t.length = seconds;
    return synth::Sound().add(t).clip(name);
}

TEST(Audio, ForwardsToTheDeviceAndRecordsWhatPlayed) {
    Recorder first, second;
    Audio audio(first);
    audio.addClip(clip("coin", 0.1f));
    // Above the range on purpose: it is clamped to 1.0 before the device hears of it, hence
    // "master 100" below.
    audio.setMasterVolume(1.5f);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
    audio.setMasterVolume(0.5f);
    audio.play(3, "coin", 0.25f);
    audio.play(3, "", 1.0f);  // a source with no clip set plays nothing
    audio.stop(3);
    EXPECT_EQ(first.events, (std::vector<std::string>{"load coin", "master 100", "master 50", "play 3 coin 25", "stop 3"}));
    // Taking the list also empties it, so the second call finds nothing.
    EXPECT_EQ(audio.takePlayed(), (std::vector<std::string>{"coin"}));
    EXPECT_TRUE(audio.takePlayed().empty());
    ASSERT_NE(audio.clip("coin"), nullptr);
    EXPECT_EQ(audio.clip("nope"), nullptr);

    // A new device gets every clip and the volume.
    audio.setDevice(second);
    // Only the current state is handed over: the earlier "master 100" and the finished play are
    // not repeated.
    EXPECT_EQ(second.events, (std::vector<std::string>{"load coin", "master 50"}));
}

TEST(Audio, SourcePlaysThroughTheEngineUnderItsOwnId) {
    Recorder device;
    MemoryStore store;
    Log log;
    log.setEcho(false);
    // The engine works through these pointers, so the three objects are declared before it and
    // outlive it.
    Engine engine({&store, &log, &device});
    engine.audio().addClip(clip("flap", 0.1f));
    auto& a = engine.create("A").add<AudioSource>();
    auto& b = engine.create("B").add<AudioSource>();
    a.clip = b.clip = "flap";
    b.volume = 0.5f;
    EXPECT_FALSE(a.isPlaying());
    a.stop();  // never played: nothing to stop
    a.play();
    b.play();
    a.play();
    a.stop();
    // A source keeps its id between plays: a is 1 both times, and its early stop left no line.
    EXPECT_EQ(device.events, (std::vector<std::string>{"load flap", "play 1 flap 100", "play 2 flap 50", "play 1 flap 100",
                                                       "stop 1"}));
    // The answer comes from the device, asked with the source's own id, so 2 is true for b alone.
    device.playing = 2;
    EXPECT_TRUE(b.isPlaying());
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(engine.audio().takePlayed(), (std::vector<std::string>{"flap", "flap", "flap"}));
    FieldWriter w;
    b.describeFields(w);
    // Fields are read by position: the clip name first, then the volume.
    ASSERT_EQ(w.fields().size(), 2u);
    EXPECT_EQ(w.fields()[0].second.text, "flap");
    EXPECT_DOUBLE_EQ(w.fields()[1].second.number, 0.5);
}

class SdlAudioTest : public ::testing::Test {
protected:
    SdlAudioTest() {
        log.setEcho(false);
        device = SdlAudioDevice::create(log);
    }
    // Declared before the device that is created with it, so it is destroyed after it.
    Log log;
    std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioTest, OpensAndPlaysPerSource) {
    ASSERT_NE(device, nullptr) << "the dummy driver is always there";
    if (device->silent()) {
        ASSERT_EQ(log.recent().size(), 1u) << "one line says it all";
        EXPECT_EQ(log.recent()[0].rfind("no audio device: playing silently", 0), 0u) << log.recent()[0];
    }
    EXPECT_EQ(device->frequency(), 44100);
    device->load(clip("long", 2.0f));
    device->load(clip("short", 0.05f));

    device->play(1, "long", 1.0f);
    device->play(2, "long", 0.5f);
    EXPECT_TRUE(device->isPlaying(1));
    EXPECT_TRUE(device->isPlaying(2));
    EXPECT_FALSE(device->isPlaying(3));
    device->stop(1);
    EXPECT_FALSE(device->isPlaying(1));
    EXPECT_TRUE(device->isPlaying(2)) << "stopping one source leaves the others";
    device->play(1, "long", 1.0f);
    EXPECT_TRUE(device->isPlaying(1));

    device->setMasterVolume(0.5f);
    // Passing -1 only asks for the volume. The mixer counts from 0 to 128, so 0.5 reads as 64.
    EXPECT_EQ(Mix_MasterVolume(-1), 64);
    device->setMasterVolume(1.0f);

    // Unknown names are reported once, not every frame.
    auto errors = log.recent().size();
    device->play(4, "nothing", 1.0f);
    device->play(4, "nothing", 1.0f);
    EXPECT_EQ(log.recent().size(), errors + 1);
    EXPECT_FALSE(device->isPlaying(4));
}

TEST_F(SdlAudioTest, ManySourcesShareIdleChannels) {
    ASSERT_NE(device, nullptr);
    device->load(clip("long", 2.0f));
    // Sources that played and went quiet give their channel to new ones.
    for (int source = 1; source <= 200; ++source) {
        device->play(source, "long", 1.0f);
        device->stop(source);
    }
    // Here too -1 only queries. The 200 sources sounded one at a time, so a small pool is enough
    // if stopped channels are reused.
    EXPECT_LE(Mix_AllocateChannels(-1), 16);
    // Sounding ones keep theirs.
    for (int source = 300; source < 340; ++source) device->play(source, "long", 1.0f);
    // The 2 s clip is long enough for the first source to be still sounding when the last one has
    // started.
    for (int source = 300; source < 340; ++source) EXPECT_TRUE(device->isPlaying(source)) << source;
    EXPECT_GE(Mix_AllocateChannels(-1), 40);
}

TEST_F(SdlAudioTest, TakesTheGameSounds) {
    ASSERT_NE(device, nullptr);
    Audio audio(*device);
    scenes::addGameSounds(audio);
    for (const char* n : scenes::soundNumberClips()) {
        // Every clip goes through source 1, so each play also has to replace the one before it.
        audio.play(1, n, 1.0f);
        EXPECT_TRUE(device->isPlaying(1)) << n;
    }
    EXPECT_EQ(std::count_if(log.recent().begin(), log.recent().end(),
                            [](const std::string& l) { return l.rfind("ERROR: ", 0) == 0; }),
              0);
}

}  // namespace
