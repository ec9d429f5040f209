#pragma once
// Sees every frame the engine runs: its time step and input before, the
// finished frame after. Recording and replay checks sit here, so a round is
// recorded the same way whoever feeds the input (window, script, pilot).

namespace platform {

struct InputFrame;
class Engine;

class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    virtual void beforeFrame(Engine&, double /*realDt*/, const InputFrame&) {}
    // The frame's input as the game receives it, after the host and the
    // service clients took theirs (a full-screen ad takes the pointer and the back key).
    virtual void servedInput(Engine&, const InputFrame&) {}
    virtual void afterFrame(Engine&) {}
};

}  // namespace platform
