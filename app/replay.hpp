#pragma once
// Recording a run and playing it back: `--record FILE` and `--replay FILE`.
// A recording holds input events, not script commands: a run that reaches
// the game only through input (taps, keys, touches, the pilot) replays exactly.

#include <cstdint>
#include <string>

#include "app/session.hpp"
#include "platform/core/frame_observer.hpp"
#include "platform/input/recording.hpp"

namespace app {

// Writes down every frame of the engine it watches.
class FrameRecorder : public platform::FrameObserver {
public:
    FrameRecorder(std::uint32_t seed, int width, int height, int fps);
    void beforeFrame(platform::Engine& engine, double realDt, const platform::InputFrame& input) override;
    void afterFrame(platform::Engine& engine) override;
    const platform::Recording& recording() const { return rec_; }
    // The host the run plays against: a replay needs the same one, whose ads
    // take the pointer and the back key as they did.
    void setHost(HostKind kind) { rec_.host = hostKindName(kind); }
    // Writes the file; false with `error` set when it cannot.
    bool save(const std::string& path, std::string& error) const;

private:
    platform::Recording rec_;
};

// Compares each frame's physics digest with the recorded one.
class ReplayCheck : public platform::FrameObserver {
public:
    explicit ReplayCheck(const platform::Recording& r) : rec_(r) {}
    void beforeFrame(platform::Engine&, double, const platform::InputFrame&) override { ++frame_; }
    void afterFrame(platform::Engine& engine) override;
    long frames() const { return frame_; }
    long divergedAt() const { return divergedAt_; }  // 0 while every digest matched

private:
    const platform::Recording& rec_;
    long frame_ = 0;
    long divergedAt_ = 0;
};

std::optional<platform::Recording> loadRecording(const std::string& path, std::string& error);

// Plays the recording in a fresh headless session; returns the check.
struct ReplayOutcome {
    long frames = 0;
    long divergedAt = 0;
    std::uint64_t endDigest = 0;
};
ReplayOutcome replayHeadless(const platform::Recording& r);
// The recording's frames, at their recorded steps, on a session already set
// up as it began; each frame's digest is checked (stops early if the game quits).
ReplayOutcome playRecordedFrames(const platform::Recording& r, GameSession& session);

// Puts the settings back as they were when the recording began.
void restoreStore(const platform::Recording& r, platform::SettingsStore& store);

// A session to play a recording back on, headless or in a window: its seed
// and screen, and, once made, the recorded settings and starting scene.
SessionConfig replayConfig(const platform::Recording& r);
void startAsRecorded(const platform::Recording& r, GameSession& session);

// "replay matched all 3600 frames" or "replay diverged at frame 812 (13.5 s)".
std::string describeReplay(const ReplayOutcome& o, const platform::Recording& r);

}  // namespace app
