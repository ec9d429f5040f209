/*
 * Keeps the registered clips and the master volume, and passes playback on to whichever device is
 * set. AudioSource reaches the scene's Audio through its owner and identifies itself by a number
 * claimed at its first play.
 */
#include "platform/audio/audio.hpp"

#include <algorithm>

#include "platform/core/scene_owner.hpp"

namespace platform {

void Audio::setDevice(AudioDevice& d) {
    device_ = &d;
    // The new device has seen none of the earlier clips or volume, so both are handed over again.
    for (const auto& [name, clip] : clips_) device_->load(clip);
    device_->setMasterVolume(master_);
}

void Audio::addClip(AudioClip clip) {
    device_->load(clip);
    // The name is copied out first, because the clip is moved from in the same call.
    std::string name = clip.name;
    clips_.insert_or_assign(std::move(name), std::move(clip));
}

const AudioClip* Audio::clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

void Audio::setMasterVolume(float v) {
    master_ = std::clamp(v, 0.0f, 1.0f);
    device_->setMasterVolume(master_);
}

void Audio::play(int source, const std::string& clip, float volume) {
    if (clip.empty()) return;
    played_.push(clip);
    device_->play(source, clip, std::clamp(volume, 0.0f, 1.0f));
}

void Audio::stop(int source) { device_->stop(source); }

void AudioSource::describeFields(FieldWriter& w) const {
    w.add("clip", toField(clip));
    w.add("volume", toField(volume));
}

void AudioSource::play() {
    Audio& audio = sceneOwner().audio();
    // Ids start at 1, so 0 means this source has never played and has nothing to stop.
    if (id_ == 0) id_ = audio.newSourceId();
    audio.play(id_, clip, volume);
}

void AudioSource::stop() {
    if (id_ != 0) sceneOwner().audio().stop(id_);
}

bool AudioSource::isPlaying() const { return id_ != 0 && sceneOwner().audio().device().isPlaying(id_); }

}  // namespace platform
