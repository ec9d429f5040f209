#pragma once
// Clocks. Game time is scaled by timeScale; real time is not.
// During a physics step, time() is the step's own time and deltaTime() the
// fixed step, so that everything started in a contact is timed from the step.

#include <cstdint>

namespace platform {

class Time {
public:
    double time() const { return inPhysics_ ? fixedTime_ : time_; }
    float deltaTime() const { return inPhysics_ ? fixedDeltaTime : deltaTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    std::uint64_t frameCount() const { return frame_; }

    // The clocks as they stand, to start a replay where a run stood.
    struct Clock {
        double time = 0, fixedTime = 0, realtime = 0;
        std::uint64_t frame = 0;
    };
    Clock clock() const { return {time_, fixedTime_, realtime_, frame_}; }
    void restoreClock(const Clock& c) {
        time_ = c.time;
        fixedTime_ = c.fixedTime;
        realtime_ = c.realtime;
        frame_ = c.frame;
    }

    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    // Longest game-time step of one frame, so a stall does not become a jump.
    float maximumDeltaTime = 1.0f / 3.0f;

private:
    friend class Engine;
    double time_ = 0;
    double fixedTime_ = 0;
    float deltaTime_ = 0;
    double realtime_ = 0;
    std::uint64_t frame_ = 0;
    bool inPhysics_ = false;
};

}  // namespace platform
