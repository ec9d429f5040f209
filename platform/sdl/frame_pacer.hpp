#pragma once
// Frame pacing for the window: one frame a display period. Where vsync holds
// the present back, the present itself paces and nothing is added; where it
// does not (no vsync, or a driver that ignores it), the loop sleeps to the
// next frame's deadline. Never a busy wait: at most one sleep a frame.
//
// afterPresent() takes the clock as the present returned and says how long
// to sleep. A present that comes back about a period after the last one was
// held by vsync (or the frame was slow): the schedule starts again from it,
// so a late frame brings no burst of quick ones to catch up. An early one
// sleeps to the deadline, and the schedule keeps its beat.

#include <algorithm>

namespace platform {

class FramePacer {
public:
    explicit FramePacer(double period = 1.0 / 60.0) : period_(period > 0 ? period : 1.0 / 60.0) {}

    double period() const { return period_; }

    // Seconds to sleep (0: none) for a present that returned at `now` (seconds, any monotonic origin).
    double afterPresent(double now) {
        if (!started_) {
            started_ = true;
            next_ = now + period_;
            return 0;
        }
        if (now < next_ - kSlack) {
            const double sleep = next_ - now;
            next_ += period_;
            return sleep;
        }
        next_ = now + period_;
        return 0;
    }

private:
    // Vsync's own jitter: a present this close to its deadline was on time.
    static constexpr double kSlack = 0.002;
    double period_;
    double next_ = 0;
    bool started_ = false;
};

}  // namespace platform
