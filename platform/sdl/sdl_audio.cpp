/*
 * Plays clips on SDL_mixer channels and falls back to SDL's dummy driver when no real output
 * opens. A clip enters through load, which converts it once to the mixer's format and keeps it by
 * name; play looks it up there and starts it on the channel that channelFor gives the source.
 * channelOf_ and owner_ hold the two directions of that pairing and must change together. The
 * mixer reads samples straight out of clips_, so a buffer there may go only after the channels
 * playing it are halted.
 */
#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr int kRate = 44100;
constexpr const char* kNoDevice = "no audio output device";
constexpr int kChunkFrames = 1024;

// Either leaves the mixer open with the audio subsystem held, or gives the subsystem back and
// returns false, so that create can try again with another driver.
bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // No device listed: opening the default one would only fail, loudly (ALSA
    // prints its errors to stderr).
    if (SDL_GetNumAudioDevices(0) == 0 && std::strcmp(SDL_GetCurrentAudioDriver(), "dummy") != 0) {
        SDL_SetError("%s", kNoDevice);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Clamps to 0..1, then scales to the mixer's 0..128: 0.5 gives 64 and 1.7 gives 128.
int toMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::create(Log& log) {
    std::string why;
    if (!openMixer()) {
        why = SDL_GetError();
        // Override priority makes the dummy driver win even over one named in the environment. The
        // first error is already copied to why, since the second try may replace it.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!openMixer()) {
            log.error("sound: cannot open even the dummy audio driver: " + std::string(SDL_GetError()));
            return nullptr;
        }
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    bool silent = driver && std::strcmp(driver, "dummy") == 0;
    // One line: a device that is there but failed says why.
    if (silent)
        log.info(std::string("no audio device: playing silently") +
                 (why.empty() || why == kNoDevice ? "" : " (" + why + ")"));
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(log, silent));
}

SdlAudioDevice::SdlAudioDevice(Log& log, bool silent) : log_(log), silent_(silent) {
    int channels = 0;
    // load converts to the values the mixer reports here, which need not be the ones openMixer
    // asked for.
    Mix_QuerySpec(&frequency_, &format_, &channels);
    channels_ = channels;
    allocated_ = Mix_AllocateChannels(16);
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [name, c] : clips_) Mix_FreeChunk(c.chunk);
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::load(const AudioClip& clip) {
    if (clip.samples.empty()) return;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_, static_cast<Uint8>(channels_), frequency_) < 0) {
        log_.error("sound: cannot convert clip " + clip.name + ": " + SDL_GetError());
        return;
    }
    Loaded l;
    std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
    cvt.len = static_cast<int>(bytes);
    // The conversion runs in place, so the buffer must hold its largest stage. 1000 samples at
    // 22050 Hz mono are 2000 bytes and become about 8000 at 44100 Hz stereo; len_cvt then gives
    // the real length to trim to.
    l.buffer.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(l.buffer.data(), clip.samples.data(), bytes);
    if (cvt.needed) {
        cvt.buf = l.buffer.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            log_.error("sound: cannot convert clip " + clip.name + ": " + SDL_GetError());
            return;
        }
        l.buffer.resize(static_cast<std::size_t>(cvt.len_cvt));
    }
    // The chunk points into the buffer without copying it. Moving Loaded into the map keeps the
    // vector's heap block, so the pointer stays good; resizing the buffer after this would break
    // it.
    l.chunk = Mix_QuickLoad_RAW(l.buffer.data(), static_cast<Uint32>(l.buffer.size()));
    if (!l.chunk) {
        log_.error("sound: cannot load clip " + clip.name + ": " + Mix_GetError());
        return;
    }
    auto it = clips_.find(clip.name);
    if (it != clips_.end()) {
        // A chunk may be playing on any channel: stop those before freeing it.
        for (int ch = 0; ch < allocated_; ++ch)
            if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(it->second.chunk);
        it->second = std::move(l);
    } else {
        clips_.emplace(clip.name, std::move(l));
    }
}

void SdlAudioDevice::play(int source, const std::string& clip, float volume) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        // One flag serves every name: after the first unknown clip, later ones are skipped without
        // a message.
        if (!warnedUnknown_) log_.error("sound: no clip named " + clip);
        warnedUnknown_ = true;
        return;
    }
    int channel = channelFor(source);
    // Volume belongs to the channel and outlasts a sound, so it is set on each play; a channel
    // taken over may still carry its last owner's.
    Mix_Volume(channel, toMixVolume(volume));
    Mix_PlayChannel(channel, it->second.chunk, 0);  // takes the channel over, so it restarts
}

int SdlAudioDevice::channelFor(int source) {
    if (auto it = channelOf_.find(source); it != channelOf_.end()) return it->second;
    // Sources come and go with scenes: an idle channel passes to the new
    // source, its old owner gets a fresh one if it ever plays again.
    int channel = -1;
    for (int ch = 0; ch < static_cast<int>(owner_.size()); ++ch) {
        if (owner_[static_cast<std::size_t>(ch)] == 0 || Mix_Playing(ch) == 0) {
            channel = ch;
            break;
        }
    }
    if (channel < 0) {
        channel = static_cast<int>(owner_.size());
        // Doubling keeps reallocation rare: with 16 channels all busy, the next index is 16 and
        // the mixer is asked for 32.
        if (channel >= allocated_) allocated_ = Mix_AllocateChannels(std::max(allocated_ * 2, channel + 1));
        owner_.push_back(0);
    }
    auto& owner = owner_[static_cast<std::size_t>(channel)];
    // The old owner loses its entry, or two sources would point at one channel and stop could halt
    // the wrong sound.
    if (owner != 0) channelOf_.erase(owner);
    owner = source;
    channelOf_[source] = channel;
    return channel;
}

// The pairing stays after a stop, so the source gets the same channel again unless another source
// took it meanwhile.
void SdlAudioDevice::stop(int source) {
    auto it = channelOf_.find(source);
    if (it != channelOf_.end()) Mix_HaltChannel(it->second);
}

bool SdlAudioDevice::isPlaying(int source) const {
    auto it = channelOf_.find(source);
    return it != channelOf_.end() && Mix_Playing(it->second) != 0;
}

void SdlAudioDevice::setMasterVolume(float v) { Mix_MasterVolume(toMixVolume(v)); }

}  // namespace platform
