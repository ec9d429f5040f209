#pragma once
// Plays the real game in-process, headless and deterministic: the session the
// binary uses, stepped explicitly. Each test starts from a fresh process state
// (flags reset) and an in-memory store.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/session.hpp"
#include "foundation/names.hpp"
#include "platform/engine/engine.hpp"
#include "round/kontrola_ribe.hpp"

namespace testing_game {

class GameTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override { launch(); }

    // A fresh launch: the first scene hands over to "glavna" after one frame,
    // whose behaviours have had their first run after the second.
    void launch(std::uint32_t seed = 1) {
        session.reset();
        app::SessionConfig c;
        c.seed = seed;
        c.echoLog = false;
        session = std::make_unique<app::GameSession>(c);
        frames(2);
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
    // Frames until `seconds` more of game time have passed; frames in which
    // the game is held still (a pause, an ad) count their real time instead.
    void wait(double seconds) {
        const double until = engine().time().time() + seconds;
        double held = 0;
        while (engine().time().time() + held < until - 1e-9) {
            const double before = engine().time().time();
            engine().frame(kFrame);
            if (engine().gameHeld() && engine().time().time() == before) held += kFrame;
        }
    }
    // A pointer press, or release, alone in one frame at a window pixel (y from the top).
    void pressAt(platform::Vec2 p) {
        platform::InputFrame f;
        f.pointerPressed = true;
        f.pointerPosition = p;
        engine().frame(kFrame, f);
    }
    void releaseAt(platform::Vec2 p) {
        platform::InputFrame f;
        f.pointerReleased = true;
        f.pointerPosition = p;
        engine().frame(kFrame, f);
    }
    // A press this frame and the release the next.
    void tap(float x = 270, float y = 480) {
        pressAt({x, y});
        releaseAt({x, y});
    }
    // One frame in which the named key goes down.
    void key(const char* name) {
        platform::InputFrame in;
        in.keysDown.push_back(name);
        engine().frame(kFrame, in);
    }
    // By declared token, as the game sends; by name, as a host or a script does.
    void send(std::string_view object, platform::Message<void> m) {
        engine().send(engine().find(object), m);
    }
    template <class M, class V>
    void send(std::string_view object, platform::Message<M> m, V&& arg) {
        engine().send(engine().find(object), m, std::forward<V>(arg));
    }
    void sendByName(std::string_view object, std::string_view message, const platform::MessageArg& arg = {}) {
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

    // Frames until the fish's score changes; false if it did not within `seconds`.
    bool untilWallTouch(double seconds = 4) {
        const int before = fish().progress;
        const double until = engine().time().time() + seconds;
        while (fish().progress == before && engine().time().time() < until) engine().frame(kFrame);
        return fish().progress != before;
    }
    // Frames until `done` holds; false if it did not within `seconds`.
    template <class F>
    bool until(F done, double seconds = 4) {
        const double end = engine().time().time() + seconds;
        while (!done() && engine().time().time() < end) engine().frame(kFrame);
        return done();
    }
    // Takes the wall obstacles out of play, for tests about flight alone.
    void withoutObstacles() {
        for (auto row : {"PreprekeLevo", "PreprekeDesno"})
            if (auto o = engine().find(row)) o->setActive(false);
    }
    void withoutGravity() { engine().physics().setGravity({0, 0, 0}); }

    std::unique_ptr<app::GameSession> session;
};

// Records the messages an object receives, for the objects of screens not built here.
class MessageSpy : public platform::Script<MessageSpy> {
public:
    static constexpr const char* kClass = "MessageSpy";
    static void reflect(platform::Reflect<MessageSpy>& r) {
        r.message("PokreniRibu", &MessageSpy::none<0>)
            .message("IzgubioIgrac", &MessageSpy::none<1>)
            .message("UpaliSmrt", &MessageSpy::none<2>)
            .message("PublishScore", &MessageSpy::withInt<0>)
            .message("PromeniBojuPozadine", &MessageSpy::withInt<1>)
            .message("KojiDijalog", &MessageSpy::withInt<2>)
            .message("UgasiSveDijaloge", &MessageSpy::none<3>)
            .message("povecajBrzinu", &MessageSpy::withText);
    }
    std::vector<std::string> got;
    // Sent back to "SveRibe" the first time "PokreniRibu" arrives, as the opponent's start does.
    bool answerStart = false;

private:
    static constexpr const char* kNone[] = {"PokreniRibu", "IzgubioIgrac", "UpaliSmrt", "UgasiSveDijaloge"};
    static constexpr const char* kInt[] = {"PublishScore", "PromeniBojuPozadine", "KojiDijalog"};
    template <int I>
    void none() {
        got.push_back(kNone[I]);
        if (I == 0 && answerStart) {
            answerStart = false;
            send(find(zorvel::names::SveRibe), zorvel::msg::PokreniIgraca);
        }
    }
    template <int I>
    void withInt(int v) {
        got.push_back(std::string(kInt[I]) + " " + std::to_string(v));
    }
    void withText(const std::string& t) { got.push_back("povecajBrzinu " + t); }
};

inline MessageSpy& spyOn(platform::Engine& e, std::string_view name) {
    platform::Obj o = e.find(name);
    platform::GameObject& obj = o ? *o : e.create(std::string(name));
    return obj.add<MessageSpy>();
}

}  // namespace testing_game
