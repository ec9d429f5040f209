#pragma once
// Sound through SDL_mixer. Every source owns one mixer channel, so a source
// that plays again restarts its own sound and never cuts off another's.
// Without a sound device it opens SDL's dummy driver and plays silently.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/core/log.hpp"

struct Mix_Chunk;

namespace platform {

class SdlAudioDevice : public AudioDevice {
public:
    // Null if not even the dummy driver opens.
    static std::unique_ptr<SdlAudioDevice> create(Log& log);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void load(const AudioClip& clip) override;
    void play(int source, const std::string& clip, float volume) override;
    void stop(int source) override;
    bool isPlaying(int source) const override;
    void setMasterVolume(float v) override;

    // True when playing into the dummy driver.
    bool silent() const { return silent_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

private:
    SdlAudioDevice(Log& log, bool silent);

    struct Loaded {
        std::vector<unsigned char> buffer;  // the chunk plays straight from here
        Mix_Chunk* chunk = nullptr;
    };
    Log& log_;
    bool silent_;
    int frequency_ = 0;
    unsigned short format_ = 0;
    int channels_ = 0;
    std::map<std::string, Loaded, std::less<>> clips_;
    int channelFor(int source);
    std::map<int, int> channelOf_;  // source -> mixer channel
    std::vector<int> owner_;        // mixer channel -> source, 0 for none
    int allocated_ = 0;
    bool warnedUnknown_ = false;
};

}  // namespace platform
