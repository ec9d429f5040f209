#pragma once
// The script language of the runner: one command a line, '#' starts a comment.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/message.hpp"
#include "platform/core/screen.hpp"
#include "platform/input/input.hpp"

namespace app {

struct Command {
    enum class Kind {
        Frames, Wait, Press, Release, Tap, Click, Until, Touch, Key, Send, Host, SetInt, SetText, Flag,
        Relaunch, Dump, Focus, Tagged, Inspect, Screenshot, Quit,
        Resize
    };
    Kind kind = Kind::Frames;
    int line = 0;
    int count = 0;                 // frames; touch id; resize width
    int height = 0;                // resize
    double seconds = 0;            // wait; until's longest wait
    float x = 0, y = 0;            // pointer and touch positions, window pixels from the top
    platform::TouchPhase phase = platform::TouchPhase::Began;
    std::string name;              // key, object (send, click, inspect), store key, flag, tag, file
    std::string message;           // send, host
    platform::MessageArg arg;      // send and host argument
    int intValue = 0;              // set int
    std::string text;              // set text, flag value
};

using platform::kMaxScreenSide;

// The longest script line read; a longer one is refused, and nothing after it is read.
inline constexpr std::size_t kMaxScriptLine = 64 * 1024;

// Parses one line; nullopt for a blank or comment line. Throws ScriptError.
std::optional<Command> parseLine(const std::string& line, int lineNumber);

struct ScriptError : std::runtime_error {
    ScriptError(int line, const std::string& what)
        : std::runtime_error("script line " + std::to_string(line) + ": " + what), line(line) {}
    int line;
};

// The first malformed line of a whole script ("script line N: …"), or "" when
// every line parses.
std::string firstMalformedLine(std::istream& in);

struct Token {
    std::string text;
    bool quoted = false;
};
// Splits on blanks; "double quoted" tokens keep their blanks (\" and \\ escape).
std::vector<Token> tokenize(const std::string& line, int lineNumber);

}  // namespace app
