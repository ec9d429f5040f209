#pragma once
// Sound: clips made in code, sources that play them, a master volume.
// The device behind it is SDL_mixer in a window, or a silent recorder.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/fields.hpp"
#include "platform/core/object.hpp"
#include "platform/core/recent.hpp"

namespace platform {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;  // mono
    float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

// The output: one channel per source, restarted by play().
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void load(const AudioClip& clip) = 0;
    virtual void play(int source, const std::string& clip, float volume) = 0;
    virtual void stop(int source) = 0;
    virtual bool isPlaying(int source) const = 0;
    virtual void setMasterVolume(float v) = 0;
};

// Plays nothing; used headless and when no sound device opens.
class SilentAudioDevice : public AudioDevice {
public:
    void load(const AudioClip&) override {}
    void play(int, const std::string&, float) override {}
    void stop(int) override {}
    bool isPlaying(int) const override { return false; }
    void setMasterVolume(float) override {}
};

class Audio {
public:
    explicit Audio(AudioDevice& device) : device_(&device) {}
    void setDevice(AudioDevice& d);
    AudioDevice& device() { return *device_; }

    void addClip(AudioClip clip);
    bool hasClip(const std::string& name) const { return clips_.count(name) != 0; }
    const AudioClip* clip(const std::string& name) const;

    float masterVolume() const { return master_; }
    void setMasterVolume(float v);

    // Sources come here; every play is recorded for the script runner, the
    // latest kPlayedLimit of them while nobody takes them.
    static constexpr std::size_t kPlayedLimit = 1024;
    int newSourceId() { return ++lastSource_; }
    void play(int source, const std::string& clip, float volume);
    void stop(int source);
    std::vector<std::string> takePlayed() { return played_.take(); }
    const std::vector<std::string>& played() const { return played_.items(); }

private:
    AudioDevice* device_;
    std::map<std::string, AudioClip> clips_;
    float master_ = 1.0f;
    int lastSource_ = 0;
    Recent<std::string, kPlayedLimit> played_;
};

class AudioSource : public Component {
public:
    std::string_view typeName() const override { return "AudioSource"; }
    void describeFields(FieldWriter& w) const override;

    std::string clip;
    float volume = 1.0f;
    // Starts the clip from its beginning (restarting it if it plays).
    void play();
    void stop();
    bool isPlaying() const;

private:
    int id_ = 0;
};

}  // namespace platform
