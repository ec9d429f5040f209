#pragma once
// Plays a script against a game session, one frame at a time: headless (the
// runner drives the frames) or in a window (the window asks for each frame's
// scripted input). Tests use the same runner in-process.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/line_feed.hpp"
#include "app/script.hpp"
#include "app/session.hpp"

namespace app {

class ScriptRunner {
public:
    // Commands come from `in`; dumps go to `out`, one line each, flushed.
    // With `parseAll`, the whole input is checked before anything runs.
    ScriptRunner(const SessionConfig& config, std::istream& in, std::ostream& out, bool parseAll);
    ~ScriptRunner();

    // Runs commands until one needs a frame; fills that frame's scripted input.
    // False when the script has ended (quit, end of input, or an error).
    bool nextFrame(platform::InputFrame& input);
    // After each frame: screenshots and the bookkeeping of `wait`.
    void afterFrame();

    GameSession& session() { return *session_; }
    // A `relaunch` in a window: the caller rebuilds its window around the new session.
    bool relaunched() { return std::exchange(relaunched_, false); }
    // In a window the window drives the frames and owns the display.
    void setInWindow(bool w) { inWindow_ = w; }
    // 0 done, 2 malformed script, 1 other failure.
    int exitCode() const { return exit_; }
    const std::string& error() const { return error_; }

    // Plays the whole script headless at `fps` frames a second.
    int runHeadless(int fps);

private:
    bool readCommand(Command& c);
    bool execute(const Command& c);  // false: stop
    static bool actsOnGame(const Command& c);
    void takeScreenshot();
    bool finishPendingScreenshot();
    void touch(const Command& c);

    SessionConfig config_;
    std::istream& in_;
    std::ostream& out_;
    std::unique_ptr<LineFeed> feed_;  // a streamed script
    std::vector<Command> parsed_;
    std::optional<Command> held_;  // waits for a screenshot's frame
    std::size_t nextParsed_ = 0;
    bool parseAll_;
    bool fromParsed_ = false;
    int lineNumber_ = 0;
    std::unique_ptr<platform::Display> offscreen_;
    std::unique_ptr<GameSession> session_;

    platform::InputFrame next_;
    std::optional<platform::Vec2> tapRelease_;
    int framesLeft_ = 0;
    double waitUntil_ = -1;
    // Game time, plus the real time that passed while the game was held (a
    // pause, an ad): a `wait` or `until` under a pause still ends.
    double scriptClock();
    double heldSeconds_ = 0, lastReal_ = 0, lastGame_ = 0;
    std::string screenshotPath_;
    bool screenshotArmed_ = false;
    std::string untilName_;  // `until`: frames run until this object shows
    int untilLine_ = 0;
    double untilSeconds_ = 0;
    bool finishing_ = false;  // the script has ended; one more frame draws a pending screenshot
    std::optional<int> primaryFinger_;  // the finger that holds the primary pointer
    bool mouseHeld_ = false;
    bool relaunched_ = false;
    bool inWindow_ = false;
    int exit_ = 0;
    std::string error_;
    bool ended_ = false;
};

}  // namespace app
