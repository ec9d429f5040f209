#pragma once
// What the window benchmarks play: each scenario gives the next frame's
// input and may reload the scene between frames.

#include <cmath>
#include <functional>
#include <memory>

#include "foundation/names.hpp"
#include "platform/engine/engine.hpp"
#include "round/kontrola_ribe.hpp"
#include "pilot/pilot.hpp"
#include "scenes/pilot_geometry.hpp"

namespace bench {

using Scenario = std::function<platform::InputFrame(platform::Engine&)>;

// A round flown by the pilot; a new one starts 1.5 s after each death.
inline Scenario round() {
    auto pilot = std::make_shared<zorvel::Pilot>(scenes::pilotGeometry());
    auto frame = std::make_shared<int>(0);
    auto startAt = std::make_shared<int>(2);
    return [=](platform::Engine& e) {
        platform::InputFrame in;
        const int f = (*frame)++;
        if (f == *startAt) e.send(e.find(zorvel::names::SveRibe), zorvel::msg::PodesiPrviPut);
        if (f > *startAt && zorvel::KontrolaRibe::KrajIgre && f - *startAt > 90) {
            e.loadScene("glavna");
            *startAt = f + 2;
        } else if (f > *startAt && pilot->decide(e)) {
            in.pointerPressed = true;
            in.pointerPosition = platform::Vec2{270, 480};
        }
        return in;
    };
}

// The fish selection open, a finger held on the roster sweeping over the
// whole list and past both ends every 8 s.
inline Scenario scrolling() {
    auto frame = std::make_shared<int>(0);
    return [=](platform::Engine& e) {
        platform::InputFrame in;
        const int f = (*frame)++;
        if (f == 2) e.send(e.find(zorvel::names::Dijalozi), zorvel::msg::KojiDijalog, 4);
        in.pointerPressed = f == 3;
        in.pointerPosition = platform::Vec2{270, 480 - 2400 * static_cast<float>(std::sin(static_cast<double>(f) / 60.0 * 0.785))};
        return in;
    };
}

// Nobody touches anything (the loading screen, the idle menu).
inline Scenario idle() {
    return [](platform::Engine&) { return platform::InputFrame{}; };
}

}  // namespace bench
