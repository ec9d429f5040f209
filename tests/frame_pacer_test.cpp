// The window's frame pacing, on a clock the test moves: sleeps to the
// deadline where presents return at once, adds nothing where vsync holds them.

#include "platform/sdl/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::FramePacer;

constexpr double kP = 1.0 / 60.0;

// Plays frames that each take `work` seconds before their present returns
// (`vsync`: the present waits for the next period boundary); the times the
// presents came back, once the pacer's sleep is done, and the sleeps.
struct Paced {
    std::vector<double> presents, sleeps;
};
Paced play(std::vector<double> work, bool vsync) {
    FramePacer pacer(kP);
    Paced r;
    double t = 0;
    for (double w : work) {
        t += w;
        if (vsync) t = (static_cast<long long>(t / kP) + 1) * kP;
        const double s = pacer.afterPresent(t);
        r.sleeps.push_back(s);
        t += s;
        r.presents.push_back(t);
    }
    return r;
}

}  // namespace

TEST(FramePacer, WithoutVsyncSleepsToEachDeadlineAndKeepsTheBeat) {
    const Paced r = play(std::vector<double>(120, 0.004), false);
    for (std::size_t i = 1; i < r.presents.size(); ++i) {
        EXPECT_NEAR(r.presents[i] - r.presents[i - 1], kP, 1e-9) << "frame " << i;
        EXPECT_NEAR(r.sleeps[i], kP - 0.004, 1e-9);
    }
}

TEST(FramePacer, VsyncThatHoldsThePresentGetsNoSleepOnTop) {
    for (double work : {0.001, 0.008, 0.015}) {
        const Paced r = play(std::vector<double>(120, work), true);
        for (std::size_t i = 1; i < r.sleeps.size(); ++i) EXPECT_EQ(r.sleeps[i], 0) << "work " << work << " frame " << i;
    }
}

TEST(FramePacer, ALateFrameStartsTheScheduleAgainWithoutACatchUpBurst) {
    std::vector<double> work(40, 0.004);
    work[10] = 0.1;  // a stall of six periods
    const Paced r = play(work, false);
    for (std::size_t i = 11; i < r.presents.size(); ++i)
        EXPECT_GE(r.presents[i] - r.presents[i - 1], kP - 1e-9) << "frame " << i << " came early to catch up";
}
