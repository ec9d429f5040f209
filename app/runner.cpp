/*
 * Turns script commands into engine frames. nextFrame executes commands until one leaves a frame
 * to play, merges the input gathered in next_ into that frame and returns; the caller runs the
 * frame and then calls afterFrame, which takes an armed screenshot. Store changes and dumps act at
 * once, between frames, while press, tap, touch and key fill next_ and reach the game with the
 * next frame that is let through. Failures are left in error_ and exit_ for the caller to read.
 */
#include "app/runner.hpp"

#include <iostream>

#include "app/click_target.hpp"
#include "app/dump.hpp"
#include "app/key_map.hpp"
#include "app/stop_signal.hpp"
#include "foundation/names.hpp"
#include "platform/core/bounded_line.hpp"
#include "menus/fokus_menija.hpp"
#include "platform/core/process_flag.hpp"
#include "platform/engine/host_callbacks.hpp"
#include "platform/sdl/devices.hpp"

namespace app {

using namespace platform;

ScriptRunner::ScriptRunner(const SessionConfig& config, std::istream& in, std::ostream& out, bool parseAll)
    : config_(config), in_(in), out_(out), parseAll_(parseAll) {
    if (parseAll_) {
        try {
            Command c;
            while (readCommand(c)) parsed_.push_back(c);
        } catch (const ScriptError& e) {
            error_ = e.what();
            exit_ = 2;
            ended_ = true;
        }
        // Set after the parsing loop, because from here on readCommand serves from parsed_; set
        // earlier, it would read the list it is meant to fill.
        fromParsed_ = true;
    } else {
        feed_ = std::make_unique<LineFeed>(in_);
    }
    // Built even for a malformed script, so session() has something to return; ended_ already
    // makes nextFrame return false at once.
    session_ = std::make_unique<GameSession>(config_);
}

// Members are destroyed in reverse order of declaration, so session_ goes before offscreen_ and
// the engine does not outlive a display it may still point to.
ScriptRunner::~ScriptRunner() = default;

bool ScriptRunner::readCommand(Command& c) {
    if (fromParsed_) {
        if (nextParsed_ >= parsed_.size()) return false;
        c = parsed_[nextParsed_++];
        return true;
    }
    std::string line;
    auto more = [&] {
        if (feed_) return feed_->next(line, [] { return stopRequested() != 0; });
        return platform::readBoundedLine(in_, line, kMaxScriptLine);
    };
    while (more()) {
        // Blank and comment lines give no command but are counted, so the number in an error
        // matches the line in the script.
        ++lineNumber_;
        if (line.size() > kMaxScriptLine)
            throw ScriptError(lineNumber_, "the line is longer than " + std::to_string(kMaxScriptLine) +
                                               " bytes: " + platform::quotedStart(line));
        if (auto cmd = parseLine(line, lineNumber_)) {
            c = *cmd;
            return true;
        }
    }
    return false;
}

// Real time is added when the game is held and its time has not moved since the last call. With
// game time stuck at 10 and calls at real times 20 and 20.5, heldSeconds_ grows by 0.5 and the
// result goes from 10 to 10.5. The sum is kept after the pause, so the clock does not jump back
// when the game goes on.
double ScriptRunner::scriptClock() {
    const Time& t = session_->engine().time();
    if (session_->engine().gameHeld() && t.time() == lastGame_ && t.realtimeSinceStartup() > lastReal_)
        heldSeconds_ += t.realtimeSinceStartup() - lastReal_;
    lastReal_ = t.realtimeSinceStartup();
    lastGame_ = t.time();
    return t.time() + heldSeconds_;
}

// Each turn of the loop lets a frame through or handles one command and looks again, so several
// commands can share a frame: after "press 10 20" and "frames 3", the first of the three frames
// carries the press.
bool ScriptRunner::nextFrame(InputFrame& input) {
    while (!ended_) {
        // The game asked to quit (its back key at the main menu): the script ends with it.
        if (session_->engine().quitRequested()) {
            session_->log().info("the game quit; the rest of the script is not played");
            break;
        }
        if (const int sig = stopRequested()) {
            session_->log().info(std::string("stopped by ") + signalName(sig) + "; quitting with the settings saved");
            break;
        }
        if (!untilName_.empty()) {
            // The object is looked for before the deadline is tested, so one that shows just in
            // time still counts. Clearing waitUntil_ as well lets the next command run without
            // another frame.
            if (session_->engine().find(untilName_)) {
                untilName_.clear();
                waitUntil_ = -1;
            } else if (scriptClock() >= waitUntil_ - 1e-9) {
                error_ = "script line " + std::to_string(untilLine_) + ": \"" + untilName_ + "\" did not show within " +
                         std::to_string(untilSeconds_) + " s";
                exit_ = 1;
                break;
            }
        }
        // The small tolerance absorbs rounding: sixty steps of 1/60 s may add up to a hair under
        // 1, and "wait 1" should not cost a further frame for that. The until deadline above uses
        // the same tolerance, so the two tests leave no gap between them.
        if (framesLeft_ > 0 || (waitUntil_ >= 0 && scriptClock() < waitUntil_ - 1e-9)) {
            if (framesLeft_ > 0) --framesLeft_;
            // Scripted input joins whatever the window saw.
            input.pointerPressed |= next_.pointerPressed;
            input.pointerReleased |= next_.pointerReleased;
            // There is one pointer position, so the script's replaces the window's when it has
            // one, whereas presses are or-ed and touches and keys appended.
            if (next_.pointerPosition) input.pointerPosition = next_.pointerPosition;
            input.touches.insert(input.touches.end(), next_.touches.begin(), next_.touches.end());
            input.keysDown.insert(input.keysDown.end(), next_.keysDown.begin(), next_.keysDown.end());
            // Done after the merge, so that scripted keys are mapped along with the window's.
            applyKeyMap(session_->engine(), input);
            next_ = {};
            // A tap spans two frames: the press goes out now and the release is staged for the
            // next one, at the same point. After "tap 5 5" and "frames 1" the release stays in
            // next_ until a later command lets another frame through.
            if (tapRelease_) {
                next_.pointerReleased = true;
                next_.pointerPosition = *tapRelease_;
                tapRelease_.reset();
            }
            return true;
        }
        waitUntil_ = -1;
        // The extra frame for the last screenshot has been played, so no further command may be
        // read.
        if (finishing_) break;
        Command c;
        // This command was already taken from the script, so it must run before the next one is
        // read.
        if (held_) {
            c = *std::exchange(held_, std::nullopt);
        } else {
            try {
                if (!readCommand(c)) {
                    // A false from readCommand can mean a stop signal as well as the end of the
                    // script, so the signal is asked for first; a pending screenshot earns its
                    // extra frame only at a real end.
                    if (const int sig = stopRequested()) {
                        session_->log().info(std::string("stopped by ") + signalName(sig) + "; quitting with the settings saved");
                        break;
                    }
                    if (finishPendingScreenshot()) continue;
                    break;
                }
            } catch (const ScriptError& e) {
                error_ = e.what();
                exit_ = 2;
                break;
            }
        }
        // A screenshot shows the game as the lines before it left it: a line
        // that acts on the game waits for the captured frame to be drawn.
        if (screenshotArmed_ && actsOnGame(c)) {
            held_ = c;
            framesLeft_ = 1;
            continue;
        }
        if (!execute(c)) break;
    }
    ended_ = true;
    if (screenshotArmed_) session_->log().info("screenshot \"" + screenshotPath_ + "\" not taken: no frame followed");
    return false;
}

// The commands listed let frames run themselves, only read the game, or, like quit, see to a
// pending screenshot on their own. A kind not listed is held back, so a new command waits by
// default.
bool ScriptRunner::actsOnGame(const Command& c) {
    using K = Command::Kind;
    switch (c.kind) {
        case K::Frames:
        case K::Wait:
        case K::Until:
        case K::Dump:
        case K::Tagged:
        case K::Inspect:
        case K::Quit: return false;
        default: return true;
    }
}

// A screenshot asked for just before the end is drawn in one more frame.
bool ScriptRunner::finishPendingScreenshot() {
    if (!screenshotArmed_ || finishing_) return false;
    framesLeft_ = 1;
    finishing_ = true;
    return true;
}

void ScriptRunner::afterFrame() {
    if (screenshotArmed_) takeScreenshot();
}

void ScriptRunner::takeScreenshot() {
    // Disarmed before anything can fail, so a failed capture is not tried again on the next frame.
    screenshotArmed_ = false;
    Engine& e = session_->engine();
    Display* d = e.display();
    if (!d) return;
    RgbImage img = d->capture();
    if (img.pixels.empty() || !writePng(screenshotPath_, img)) {
        session_->log().error("screenshot \"" + screenshotPath_ + "\" could not be written");
        error_ = "screenshot \"" + screenshotPath_ + "\" could not be written";
        exit_ = 1;
    }
    if (!inWindow_) {
        // The engine must let go of the display before its owner destroys it.
        e.setDisplay(nullptr);
        offscreen_.reset();
    }
}

// A finger drives the primary pointer as the window's touch input does: the
// first finger down while the mouse is up presses it, that finger's moves
// move it, and its lifting (or cancelling) releases it.
void ScriptRunner::touch(const Command& c) {
    const Vec2 at{c.x, c.y};
    // Each touch is passed on as a touch, whether or not its finger also drives the pointer.
    next_.touches.push_back({c.count, c.phase, at});
    switch (c.phase) {
        case TouchPhase::Began:
            if (primaryFinger_ || mouseHeld_) return;
            primaryFinger_ = c.count;
            next_.pointerPressed = true;
            next_.pointerPosition = at;
            break;
        case TouchPhase::Moved:
            // An empty primaryFinger_ equals no id. If finger 1 lifts while finger 2 is still
            // down, finger 2 does not take over; the pointer waits for a new began.
            if (primaryFinger_ == c.count) next_.pointerPosition = at;
            break;
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (primaryFinger_ != c.count) return;
            primaryFinger_.reset();
            next_.pointerReleased = true;
            next_.pointerPosition = at;
            break;
    }
}

bool ScriptRunner::execute(const Command& c) {
    using K = Command::Kind;
    Engine& e = session_->engine();
    auto print = [&](const std::string& line) { out_ << line << '\n' << std::flush; };
    switch (c.kind) {
        case K::Frames: framesLeft_ = c.count; break;
        case K::Wait: waitUntil_ = scriptClock() + c.seconds; break;
        // An object that is already there costs no frame. Otherwise the name, line and limit are
        // copied, since nextFrame does the waiting and words the error after this command is gone.
        case K::Until:
            if (e.find(c.name)) break;
            untilName_ = c.name;
            untilLine_ = c.line;
            untilSeconds_ = c.seconds;
            waitUntil_ = scriptClock() + c.seconds;
            break;
        case K::Press:
            next_.pointerPressed = true;
            next_.pointerPosition = Vec2{c.x, c.y};
            mouseHeld_ = true;
            break;
        case K::Release:
            next_.pointerReleased = true;
            next_.pointerPosition = Vec2{c.x, c.y};
            mouseHeld_ = false;
            break;
        case K::Tap:
            next_.pointerPressed = true;
            next_.pointerPosition = Vec2{c.x, c.y};
            tapRelease_ = Vec2{c.x, c.y};
            break;
        case K::Click: {
            // The target is looked up now, as the last frame left it, and the rest works as a tap.
            // Failing gives exit code 1, not 2: the line was well formed, but the game offered
            // nothing to click.
            const ClickTarget t = clickTarget(e, c.name);
            if (!t.window) {
                error_ = "script line " + std::to_string(c.line) + ": cannot click " + t.why;
                exit_ = 1;
                return false;
            }
            next_.pointerPressed = true;
            next_.pointerPosition = *t.window;
            tapRelease_ = *t.window;
            break;
        }
        case K::Touch: touch(c); break;
        case K::Key: next_.keysDown.push_back(c.name); break;
        case K::Send:
            // As a host callback: one step of its own.
            e.guarded("message \"" + c.message + "\" from the script", [&] { e.send(e.find(c.name), c.message, c.arg); });
            break;
        case K::Host:
            // As the host activity calls back: checked by the gate, then one step of its own.
            e.hostCallbacks().deliver(e, zorvel::names::Komunikacija, c.message, c.arg);
            break;
        case K::SetInt: e.store().setInt(c.name, c.intValue); break;
        case K::SetText: e.store().setText(c.name, c.text); break;
        case K::Flag: {
            ProcessFlagBase* f = ProcessFlagBase::byName(c.name);
            if (!f) {
                error_ = "script line " + std::to_string(c.line) + ": no process-wide flag \"" + c.name + "\"";
                exit_ = 2;
                return false;
            }
            // Whether the value fits is known only to the flag itself, so this part of the
            // script's form is checked here and also ends with exit code 2.
            if (!f->setFromText(c.text)) {
                error_ = "script line " + std::to_string(c.line) + ": \"" + c.text + "\" does not fit " + c.name;
                exit_ = 2;
                return false;
            }
            break;
        }
        case K::Relaunch:
            if (!inWindow_) e.setDisplay(nullptr);
            screenshotArmed_ = false;
            // The old session must be gone before the new one is built, or the new one could read
            // the store before the last writes reach it. From here on e refers to a destroyed
            // engine and must not be used.
            session_.reset();  // quits: the store is flushed
            session_ = std::make_unique<GameSession>(config_);
            next_ = {};
            tapRelease_.reset();
            primaryFinger_.reset();
            mouseHeld_ = false;
            if (inWindow_) {
                relaunched_ = true;
                return false;
            }
            break;
        case K::Dump: print(dumpState(*session_)); break;
        case K::Focus: {
            Obj f = e.find("Fokus");
            auto* fokus = f ? f->get<zorvel::FokusMenija>() : nullptr;
            print(fokus ? fokus->opis() : std::string("{\"focus\":null}"));
            break;
        }
        case K::Tagged: print(dumpTagged(*session_, c.name)); break;
        case K::Inspect: print(dumpObject(*session_, c.name)); break;
        case K::Screenshot:
            screenshotPath_ = c.name;
            screenshotArmed_ = true;
            // Headless, a drawing surface exists just for the screenshot: opened here, dropped by
            // takeScreenshot. If it cannot be opened, the reason is logged and the script runs on.
            if (!inWindow_ && !e.display()) {
                std::string why;
                const DeviceBackend* dev = devices(why);
                try {
                    if (!dev) throw std::runtime_error(why);
                    offscreen_ = dev->openOffscreen(e.screen().width(), e.screen().height(), session_->log());
                    e.setDisplay(offscreen_.get());
                } catch (const std::exception& ex) {
                    session_->log().error(std::string("screenshot: ") + ex.what());
                    screenshotArmed_ = false;
                }
            }
            break;
        case K::Resize:
            // As a window dragged to that size: a window resizes itself and
            // the screen follows when it draws; without one the screen
            // changes at once (and so does a screenshot's surface).
            if (Display* d = e.display()) d->requestSize(c.count, c.height);
            if (!inWindow_) e.screen().resize(c.count, c.height);
            break;
        case K::Quit: return finishPendingScreenshot();
    }
    return true;
}

int ScriptRunner::runHeadless(int fps) {
    InputFrame input;
    while (nextFrame(input)) {
        // fps must be above zero, as it is the divisor of the fixed step.
        session_->engine().frame(1.0 / fps, input);
        afterFrame();
        // nextFrame adds to the input it is given, so without this a press would be repeated in
        // the following frames.
        input = {};
    }
    return exit_;
}

}  // namespace app
