/*
 * Plays the game with random input, one frame at a time, and stops at the first broken rule.
 * runMonkey drives a Monkey, whose step builds an InputFrame, runs one engine frame and then
 * checks the log, the dialogs and the store. One seeded generator feeds the choices, so adding,
 * dropping or reordering a draw shifts the choices that follow for the same seed. The session is
 * replaced at random, while the counters live in the MonkeyResult and carry on across relaunches.
 */
#include "app/monkey.hpp"

#include <cstdlib>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "app/stop_signal.hpp"
#include "foundation/host_protocol.hpp"
#include "foundation/names.hpp"
#include "foundation/store_keys.hpp"
#include "dialogs/kontrola_dijaloga.hpp"
#include "platform/render/camera.hpp"
#include "platform/engine/host_callbacks.hpp"

namespace app {

using namespace platform;

namespace {

// Counts the CPU time of the calling thread only, so waiting and other threads do not add to it.
// Just the difference of two readings on one thread is useful: 2 s and 500000 ns read as 2000.5.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Error lines the game's own rules produce under random play, each with why.
// None today: ordinary play, random or not, prints no error line.
constexpr std::array<std::string_view, 0> kExpectedErrors{};

// Matches by substring, so an entry excuses each line that contains it. With an empty list the
// loop never runs and no error is excused.
bool expected(const std::string& line) {
    for (auto e : kExpectedErrors)
        if (line.find(e) != std::string::npos) return true;
    return false;
}

// The kind each stored key must hold; keys the game does not know are not judged.
bool isTextKey(std::string_view k) {
    using namespace zorvel::keys;
    // A key must not stand in both this list and the one in isIntKey: whichever kind it held,
    // checkInvariants would report it.
    for (auto t : {prviput, zvuk, jezik, lajkFace, shareFace, twitt, shareVK, Likevk})
        if (k == t) return true;
    return false;
}
bool isIntKey(std::string_view k) {
    using namespace zorvel::keys;
    for (auto t : {prviputreklmae, pomoci, kojaRibicaIzabrana, score, trenutniSkor, sesije, tutorijal, BrojPobedaIgrac,
                   BrojPobedaCPU, RibicazaDuel})
        if (k == t) return true;
    // rfind from position 0 is a prefix test, so the prefix followed by "3" counts, while the same
    // text further inside a key does not.
    return k.rfind("zadnjaKupljenaRibaR", 0) == 0;
}

class Monkey {
public:
    // Keeps its own copy of the config, so each relaunch starts from the same settings. fps must
    // be above zero, since the step is 1/fps seconds.
    Monkey(const SessionConfig& config, std::uint32_t seed, int fps) : config_(config), rng_(seed), dt_(1.0 / fps) {
        // atof gives 0 for text that is not a number, which leaves the budget check off.
        if (const char* budget = std::getenv("ZORVEL_MONKEY_FRAME_BUDGET_MS")) frameBudgetMs_ = std::atof(budget);
        launch();
    }

    // Returns false once a rule is broken, with r.violation filled by broke.
    bool step(MonkeyResult& r) {
        InputFrame in = nextInput(r);
        const double cpu0 = threadCpuMs();
        // The two clock readings enclose the engine's frame alone, so making input and checking
        // rules do not count against the budget.
        session_->engine().frame(dt_, in);
        const double ms = threadCpuMs() - cpu0;
        r.worstFrameMs = std::max(r.worstFrameMs, ms);
        // Counted before the checks, so a violation in the very first frame is reported as "frame
        // 1".
        ++r.frames;
        // Frame time is a figure to report, not an invariant: a sanitizer build
        // or a busy machine slows every frame. A quiet soak run may ask for it.
        if (frameBudgetMs_ > 0 && ms > frameBudgetMs_)
            return broke(r, "a frame took " + std::to_string(ms) + " ms of CPU");
        if (!checkInvariants(r)) return false;
        // About one relaunch in 6000 frames, or 100 s of play at 60 fps. It comes last because
        // launch destroys the session that the checks above read.
        if (chance(1.0 / 6000)) {
            launch();
            ++r.relaunches;
        }
        return true;
    }

private:
    double frameBudgetMs_ = 0;  // 0: no budget checked
    // Spends one draw whatever p is. The standard does not fix how distributions turn raw numbers
    // into results, so a seed may play differently with another standard library.
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    // Gives 0 to n - 1, so n must be at least 1.
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    Vec2 anywhere() {
        // Braces evaluate left to right, so x is drawn before y and a seed keeps its meaning. A
        // width of 540 gives x from 0 to 539.
        return {static_cast<float>(upTo(config_.screenWidth)), static_cast<float>(upTo(config_.screenHeight))};
    }

    // The old session is destroyed before the new one is built; assigning directly would keep both
    // alive for a while. Pointer and finger state is dropped too, or the new session would get a
    // release or a move whose start it never saw.
    void launch() {
        session_.reset();
        session_ = std::make_unique<GameSession>(config_);
        drag_ = 0;
        fingers_.clear();
        pendingRelease_.reset();
    }

    bool broke(MonkeyResult& r, const std::string& what) {
        r.violation = "frame " + std::to_string(r.frames) + ": " + what;
        return false;
    }

    // A window point (y from the top) over a button some camera shows, if any.
    std::optional<Vec2> buttonInView() {
        Engine& e = session_->engine();
        std::vector<Camera*> cameras;
        std::vector<GameObject*> buttons;
        e.forEachObject([&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            if (auto* c = o.get<Camera>()) cameras.push_back(c);
            if (o.name().find("Dugme") != std::string::npos) buttons.push_back(&o);
        });
        // Leaves before upTo is called with an empty list.
        if (buttons.empty() || cameras.empty()) return std::nullopt;
        // Only this one button is tried. If no camera shows it the result is empty, and the caller
        // taps anywhere instead.
        GameObject& b = *buttons[static_cast<std::size_t>(upTo(static_cast<int>(buttons.size())))];
        for (Camera* c : cameras) {
            if (!c->sees(b)) continue;
            const Vec3 s = c->worldToScreenPoint(b.transform().position());
            const Rect px = c->pixelRect();
            if (s.x < px.x || s.y < px.y || s.x > px.x + px.w || s.y > px.y + px.h) continue;
            // Screen points count y from the bottom and window points from the top: at height 960,
            // a y of 900 becomes 60.
            return Vec2{s.x, static_cast<float>(config_.screenHeight) - s.y};
        }
        return std::nullopt;
    }

    // The pointer does one thing a frame: an owed release first, then a running drag, then perhaps
    // a new tap or a new drag. Fingers, keys and host callbacks are drawn separately, so they can
    // fall in the same frame.
    InputFrame nextInput(MonkeyResult& r) {
        InputFrame in;
        // A tap spans two frames: pressed in one, released at the same point in the next.
        if (pendingRelease_) {
            in.pointerReleased = true;
            in.pointerPosition = *pendingRelease_;
            pendingRelease_.reset();
        } else if (drag_ > 0) {
            // Moves by -20 to 20 pixels on each axis and stays within the screen's edges.
            dragAt_.x = std::clamp(dragAt_.x + static_cast<float>(upTo(41) - 20), 0.0f, static_cast<float>(config_.screenWidth));
            dragAt_.y = std::clamp(dragAt_.y + static_cast<float>(upTo(41) - 20), 0.0f, static_cast<float>(config_.screenHeight));
            in.pointerPosition = dragAt_;
            // The last frame of a drag both moves and releases.
            if (--drag_ == 0) in.pointerReleased = true;
        } else if (chance(0.04)) {
            // Half the taps go where a button is, so every screen gets walked through.
            std::optional<Vec2> at = chance(0.5) ? buttonInView() : std::nullopt;
            if (at) ++r.buttonClicks;
            ++r.taps;
            in.pointerPressed = true;
            in.pointerPosition = at ? *at : anywhere();
            pendingRelease_ = in.pointerPosition;
        } else if (chance(0.005)) {
            // The press is followed by 5 to 44 frames of dragging, the last of which lifts the
            // pointer.
            drag_ = 5 + upTo(40);
            dragAt_ = anywhere();
            in.pointerPressed = true;
            in.pointerPosition = dragAt_;
        }

        // Fingers of their own: up to three, each moving until it lifts.
        if (fingers_.size() < 3 && chance(0.01)) {
            // Ids go on counting through relaunches, so a new finger never shares one with a
            // finger that lifted earlier.
            const int id = nextFinger_++;
            fingers_.push_back({id, anywhere()});
            in.touches.push_back({id, TouchPhase::Began, fingers_.back().at});
        }
        // The index moves on only when the finger stays, because erasing slides the next finger
        // into slot i.
        for (std::size_t i = 0; i < fingers_.size();) {
            auto& f = fingers_[i];
            if (chance(0.08)) {
                in.touches.push_back({f.id, chance(0.9) ? TouchPhase::Ended : TouchPhase::Canceled, f.at});
                fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            const bool moves = chance(0.6);
            // A moving finger jumps to a new random point; it does not glide there.
            if (moves) f.at = anywhere();
            in.touches.push_back({f.id, moves ? TouchPhase::Moved : TouchPhase::Stationary, f.at});
            ++i;
        }

        if (chance(0.004)) in.keysDown.push_back("Escape");
        if (chance(0.004)) in.keysDown.push_back("Space");
        if (chance(0.001)) {
            static const char* keys[] = {"R", "N", "M", "A", "L", "Return", "Up", "Down", "F11"};
            // The 9 must equal the number of entries in keys, or some are never drawn or the read
            // runs past the end.
            in.keysDown.push_back(keys[upTo(9)]);
        }
        // Sent straight to the engine while the input is being made, so it arrives before the
        // frame runs.
        if (chance(0.003)) hostCallback(r);
        return in;
    }

    void hostCallback(MonkeyResult& r) {
        Engine& e = session_->engine();
        const auto names = zorvel::host::callbackNames();
        const std::string_view method = names[static_cast<std::size_t>(upTo(static_cast<int>(names.size())))];
        static const char* args[] = {"", "gotovo", "1", "-1", "share", "\xF0\x9F\x90\x9F", "a very long argument text"};
        const std::string arg = args[upTo(7)];
        // Counts callbacks drawn, also when the receiving object is not found and nothing is sent.
        ++r.hostCallbacks;
        if (Obj k = e.find(zorvel::names::Komunikacija)) e.guarded("host callback", [&] { e.send(k, method, MessageArg(arg)); });
    }

    bool checkInvariants(MonkeyResult& r) {
        Engine& e = session_->engine();
        // Only a line that begins with "ERROR: " counts; the same text later in a line does not.
        for (auto& line : session_->log().takeRecent())
            if (line.rfind("ERROR: ", 0) == 0 && !expected(line)) return broke(r, "an error in the log: " + line);
        session_->host().take();
        session_->app().takeLinks();
        session_->app().takeShares();

        // A scene without this object or its component has no dialogs to count, so the check is
        // skipped.
        if (Obj d = e.find(zorvel::names::Dijalozi))
            if (auto* k = d->get<zorvel::KontrolaDijaloga>()) {
                int shown = 0;
                // Adds 1 for each active dialog; an empty slot adds 0.
                for (auto& dialog : k->dijalozi) shown += dialog && dialog->activeSelf();
                if (shown > 1) return broke(r, std::to_string(shown) + " dialogs shown at once");
            }
        for (auto& [key, value] : e.store().entries()) {
            const bool isInt = std::holds_alternative<std::int32_t>(value);
            if (isIntKey(key) && !isInt) return broke(r, "stored \"" + key + "\" holds text");
            if (isTextKey(key) && isInt) return broke(r, "stored \"" + key + "\" holds an int");
        }
        // The loop above has already reported a value of the wrong kind under this key, as
        // isIntKey covers it.
        if (e.store().getInt(zorvel::keys::pomoci) < 0)
            return broke(r, "coins went negative: " + std::to_string(e.store().getInt(zorvel::keys::pomoci)));
        return true;
    }

    struct Finger {
        int id;
        Vec2 at;
    };

    SessionConfig config_;
    std::mt19937 rng_;
    double dt_;
    std::unique_ptr<GameSession> session_;
    // Where the last tap was pressed; holding a value means its release is still owed.
    std::optional<Vec2> pendingRelease_;
    // Drag frames still to come, the releasing one included; 0 when no drag runs.
    int drag_ = 0;
    Vec2 dragAt_;
    std::vector<Finger> fingers_;
    int nextFinger_ = 1;
};

}  // namespace

// A count of 0 or less plays no frame, though a session is still launched. After a stop signal the
// violation stays empty, so describe says "passed" with the frames played so far.
MonkeyResult runMonkey(const SessionConfig& config, long long frames, std::uint32_t seed, int fps) {
    MonkeyResult r;
    Monkey m(config, seed, fps);
    while (r.frames < frames && !stopRequested() && m.step(r)) {
    }
    return r;
}

std::string monkeyDataDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zorvel-monkey-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so the text must be a writable string.
    // The result is empty when the folder could not be made.
    return mkdtemp(tmpl.data()) ? tmpl : std::string();
}

void removeMonkeyDataDir(const std::string& dir) {
    std::error_code ec;
    // An empty name, as a failed monkeyDataDir returns, removes nothing. Errors go to ec and are
    // dropped, so cleaning up cannot fail a run.
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

std::string describe(const MonkeyResult& r, std::uint32_t seed) {
    nlohmann::json j{{"monkey", r.violation.empty() ? "passed" : "failed"},
                     {"seed", seed},
                     {"frames", r.frames},
                     {"relaunches", r.relaunches},
                     {"taps", r.taps},
                     {"buttonClicks", r.buttonClicks},
                     {"hostCallbacks", r.hostCallbacks},
                     {"worstFrameMs", std::round(r.worstFrameMs * 100) / 100}};
    if (!r.violation.empty()) j["violation"] = r.violation;
    // Indent -1 keeps the JSON on one line. A violation may quote log text, and with replace a
    // broken UTF-8 byte is substituted where dump would otherwise throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace app
