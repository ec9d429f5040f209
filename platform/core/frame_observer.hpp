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
    virtual void afterFrame(Engine&) {}
};

}  // namespace platform
