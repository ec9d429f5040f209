#pragma once
// A player's hands on a headless session, for the tools that play the game
// themselves (the demo, the duel simulator): frames at a fixed step, taps on
// what shows, keys, and waits on the game's state.

#include <string>
#include <string_view>

#include "platform/engine/engine.hpp"

namespace app {

class Hands {
public:
    Hands(platform::Engine& e, int fps) : e_(e), step_(1.0 / fps) {}

    // A frame with this input, unless the game quit or the run was asked to stop.
    void frame(const platform::InputFrame& in = {});
    bool stopped() const { return stopped_; }
    double now() const { return e_.time().time(); }

    // Frames until `ready` holds, at most `seconds` of game time.
    template <class F>
    bool until(F ready, double seconds) {
        const double end = now() + seconds;
        while (!stopped_ && now() < end) {
            if (ready()) return true;
            frame();
        }
        return ready();
    }
    void idle(double seconds) {
        until([] { return false; }, seconds);
    }

    bool shown(std::string_view name) const;
    bool clickable(const std::string& name) const;
    // A finger down on the object's collider and up again the next frame; false when it cannot be clicked.
    bool click(const std::string& name);
    // A key in one frame.
    void key(const char* name);
    // The first launch's how-to-play panel, clicked where one shows; false when none is clickable.
    bool clickTutorialPanel();
    // The main menu's Start, then the how-to-play panel of a first launch,
    // until `flying` holds (at most `seconds` of game time).
    template <class F>
    bool startRound(F flying, double seconds = 10) {
        click("StartDugme");
        return until(
            [&] {
                if (flying()) return true;
                clickTutorialPanel();
                return flying();
            },
            seconds);
    }

    // Frames with a tap mid-screen whenever `tap()` says so, until `over()`
    // holds or `maxFrames` have run, then one frame more: a round flown from
    // outside, as the pilot's checks and benchmarks fly it.
    template <class Tap, class Over>
    void flyUntil(Tap tap, Over over, int maxFrames) {
        const platform::Vec2 middle{static_cast<float>(e_.screen().width()) / 2,
                                    static_cast<float>(e_.screen().height()) / 2};
        for (int f = 0; f < maxFrames && !over(); ++f) {
            platform::InputFrame in;
            if (tap()) {
                in.pointerPressed = in.pointerReleased = true;
                in.pointerPosition = middle;
            }
            frame(in);
        }
        frame();
    }

private:
    platform::Engine& e_;
    double step_;
    bool stopped_ = false;
};

}  // namespace app
