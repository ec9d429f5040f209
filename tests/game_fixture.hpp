#pragma once
// Plays the real game in-process, headless and deterministic: the session the
// binary uses, stepped explicitly. Each test starts from a fresh process state
// (flags reset) and an in-memory store.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/session.hpp"
#include "foundation/names.hpp"
#include "platform/core/engine.hpp"
#include "round/kontrola_ribe.hpp"

namespace testing_game {

class GameTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override { launch(); }

    // A fresh launch; the first scene hands over to "glavna" after one frame.
    void launch(std::uint32_t seed = 1) {
        session.reset();
        app::SessionConfig c;
        c.seed = seed;
        c.echoLog = false;
        session = std::make_unique<app::GameSession>(c);
        frames(1);
    }

    platform::Engine& engine() { return session->engine(); }
    platform::SettingsStore& store() { return session->store(); }
    zorvel::KontrolaRibe& fish() {
        platform::Obj o = engine().find(zorvel::names::SveRibe);
        auto* f = o ? o->get<zorvel::KontrolaRibe>() : nullptr;
        if (!f) throw std::runtime_error("no fish in the scene");
        return *f;
    }
    platform::Rigidbody& fishBody() { return *engine().find(zorvel::names::SveRibe)->get<platform::Rigidbody>(); }
    platform::Vec3 fishPosition() { return engine().find(zorvel::names::SveRibe)->transform().position(); }

    void frames(int n, const platform::InputFrame& first = {}) {
        for (int i = 0; i < n; ++i) engine().frame(kFrame, i == 0 ? first : platform::InputFrame{});
    }
    // Frames until `seconds` more of game time have passed.
    void wait(double seconds) {
        const double until = engine().time().time() + seconds;
        while (engine().time().time() < until - 1e-9) engine().frame(kFrame);
    }
    // A press this frame and the release the next, at a window pixel (y from the top).
    void tap(float x = 270, float y = 480) {
        platform::InputFrame press;
        press.pointerPressed = true;
        press.pointerPosition = platform::Vec2{x, y};
        engine().frame(kFrame, press);
        platform::InputFrame release;
        release.pointerReleased = true;
        release.pointerPosition = platform::Vec2{x, y};
        engine().frame(kFrame, release);
    }
    void send(std::string_view object, std::string_view message, const platform::MessageArg& arg = {}) {
        engine().send(engine().find(object), message, arg);
    }
    void startRound() { send(zorvel::names::SveRibe, zorvel::msg::PodesiPrviPut); }
    // Sound numbers asked of "Zvuci" since the last call.
    std::vector<int> sounds() { return session->takeSounds(); }
    bool logHas(const std::string& part) {
        for (auto& l : session->log().recent())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<app::GameSession> session;
};

}  // namespace testing_game
