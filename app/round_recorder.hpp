#pragma once
// The recording of the round being flown. Every load of the main scene
// begins a new one there: the random generator is reseeded from the
// recording's seed, the Bullet world starts afresh, and the store, the
// process-wide flags, the clocks, the version and the asset digest are
// written down as they stand, so the round can be flown again from that
// point alone (round_check.hpp). Loading another scene ends it. The input
// kept is what the game received, after the host and the service clients
// took theirs, so a round flown again without them plays the same.

#include <cstdint>
#include <functional>

#include "platform/core/frame_observer.hpp"
#include "platform/input/recording.hpp"

namespace platform {
class Engine;
}

namespace app {

class RoundRecorder : public platform::FrameObserver {
public:
    // Chooses each new round's seed (a board's seed when one is waiting);
    // by default a number from the engine's own random generator.
    using SeedSource = std::function<std::uint32_t(platform::Engine&)>;

    explicit RoundRecorder(int fps = 60) : fps_(fps) {}
    // Watches the engine's loads and frames from now on.
    void attach(platform::Engine& engine);
    void setSeedSource(SeedSource s) { seedSource_ = std::move(s); }
    void setFps(int fps) { fps_ = fps; }

    bool recording() const { return active_; }
    // What has been flown since the last load of the main scene.
    const platform::Recording& current() const { return rec_; }
    // The same, cut to the frames that have ended (mid-frame, the one under way has not).
    platform::Recording finished() const;

    void beforeFrame(platform::Engine& engine, double realDt, const platform::InputFrame& input) override;
    void servedInput(platform::Engine& engine, const platform::InputFrame& input) override;
    void afterFrame(platform::Engine& engine) override;

private:
    void sceneLoaded(platform::Engine& engine, int buildIndex);
    int fps_;
    bool active_ = false;
    platform::Recording rec_;
    SeedSource seedSource_;
};

// Puts the process back where a round recording began, at its scene load:
// the store, the flags, the clocks, the random seed and a fresh Bullet world.
// Called from the engine's scene-load hook.
void restoreRoundStart(const platform::Recording& r, platform::Engine& engine);

}  // namespace app
