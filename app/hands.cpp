/*
 * Drives the engine one fixed step at a time. Clicks and keys go through frame, the one place that
 * checks for a stop; once stopped_ is set nothing clears it, and the waits end on it.
 */
#include "app/hands.hpp"

#include "app/click_target.hpp"
#include "app/stop_signal.hpp"

namespace app {

void Hands::frame(const platform::InputFrame& in) {
    if (stopRequested() || e_.quitRequested()) {
        stopped_ = true;
        return;
    }
    e_.frame(step_, in);
}

bool Hands::shown(std::string_view name) const {
    platform::Obj o = e_.find(name);
    return o && o->activeInHierarchy();
}

bool Hands::clickable(const std::string& name) const { return clickTarget(e_, name).window.has_value(); }

bool Hands::click(const std::string& name) {
    // The point is taken once for both frames, so the release lands where the press did even if
    // the object moves in between.
    const auto at = clickTarget(e_, name).window;
    if (!at) return false;
    platform::InputFrame press;
    press.pointerPressed = true;
    press.pointerPosition = *at;
    frame(press);
    platform::InputFrame release;
    release.pointerReleased = true;
    release.pointerPosition = *at;
    frame(release);
    return true;
}

void Hands::key(const char* name) {
    platform::InputFrame in;
    in.keysDown.push_back(name);
    frame(in);
}

bool Hands::clickTutorialPanel() {
    std::string panel;
    e_.forEachObject([&](platform::GameObject& o) {
        if (panel.empty() && o.activeInHierarchy() && o.name().find("Tutorijal") != std::string::npos &&
            o.name().find("Panel") != std::string::npos && clickable(o.name()))
            panel = o.name();
    });
    // The click comes after the walk because it runs frames, which may change the objects being
    // walked.
    return !panel.empty() && click(panel);
}

}  // namespace app
