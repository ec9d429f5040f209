// The pilot slowed to a player's pace: a change of the spikes seen a
// reaction time late, taps landing a little after their moment, and a
// layout now and then read one slot off.

#include <gtest/gtest.h>

#include "pilot/pilot_pace.hpp"

namespace {

using zorvel::PaceKeeper;
using zorvel::PilotPace;

constexpr double kFrame = 1.0 / 60;
constexpr int kSlots = 11;

TEST(PilotPace, ANewLayoutIsSeenOnlyAReactionTimeAfterItShowed) {
    PaceKeeper eyes(PilotPace{0.2f, 0, 0}, 1);
    const PaceKeeper::Masks before{0b101, 0}, after{0b11000, 0};
    double t = 0;
    for (; t < 1; t += kFrame) EXPECT_EQ(eyes.seen(t, before, false, kSlots).left, before.left);
    const double changed = t;
    for (; t < changed + 0.2 - 1e-6; t += kFrame) EXPECT_EQ(eyes.seen(t, after, false, kSlots).left, before.left) << t - changed;
    EXPECT_EQ(eyes.seen(t + kFrame, after, false, kSlots).left, after.left);
    // Without a reaction time the change is seen at once.
    PaceKeeper quick(PilotPace{}, 1);
    EXPECT_EQ(quick.seen(0, before, false, kSlots).left, before.left);
    EXPECT_EQ(quick.seen(kFrame, after, false, kSlots).left, after.left);
}

TEST(PilotPace, TapsLandWithinTheSpreadAfterTheirMomentAndNoneIsLost) {
    PaceKeeper hand(PilotPace{0, 0.04f, 0}, 7);
    int landed = 0, late = 0;
    double t = 0;
    for (int tap = 0; tap < 200; ++tap) {
        int frames = 0;
        bool now = hand.tap(t, true);
        while (!now) {
            t += kFrame;
            ++frames;
            now = hand.tap(t, false);
            ASSERT_LE(frames, 3) << "at most 40 ms late, in whole frames";
        }
        ++landed;
        late += frames > 0;
        for (int i = 0; i < 20; ++i) EXPECT_FALSE(hand.tap(t += kFrame, false)) << "one chosen tap lands once";
    }
    EXPECT_EQ(landed, 200);
    EXPECT_GT(late, 50) << "a spread of 40 ms makes most taps a frame or two late";
    PaceKeeper sure(PilotPace{}, 7);
    EXPECT_TRUE(sure.tap(0, true));
    EXPECT_FALSE(sure.tap(kFrame, false));
}

TEST(PilotPace, AMisjudgedLayoutIsReadOneSlotOffUntilTheNextOne) {
    PaceKeeper eyes(PilotPace{0, 0, 1}, 3);
    const PaceKeeper::Masks layout{0, 0b0001110000};
    const std::uint32_t seen = eyes.seen(0, layout, true, kSlots).right;
    EXPECT_TRUE(seen == layout.right << 1 || seen == layout.right >> 1) << seen;
    EXPECT_EQ(eyes.seen(kFrame, layout, true, kSlots).right, seen) << "the same misreading while the layout stands";
    EXPECT_EQ(eyes.seen(kFrame, layout, true, kSlots).left, 0u) << "the wall behind is read as it is";
    // The top and bottom slots do not wrap round.
    PaceKeeper edge(PilotPace{0, 0, 1}, 3);
    const std::uint32_t all = (1u << kSlots) - 1;
    EXPECT_EQ(edge.seen(0, {0, all}, true, kSlots).right & ~all, 0u);
    PaceKeeper never(PilotPace{}, 3);
    EXPECT_EQ(never.seen(0, layout, true, kSlots).right, layout.right);
}

}  // namespace
