/*
 * Turns script text into commands, one line at a time. parseLine checks the encoding, has tokenize
 * split the line, and picks a branch by the first word; the branch checks the number of words and
 * their values and fills the Command fields that its kind uses. A problem is thrown as a
 * ScriptError carrying the line number, while a blank or comment line gives nullopt.
 * firstMalformedLine runs the same parser over a whole input without playing it.
 */
#include "app/script.hpp"

#include <istream>

#include <cmath>

#include "platform/core/bounded_line.hpp"
#include "platform/core/utf8.hpp"
#include "platform/input/pad_keys.hpp"
#include "platform/core/whole_number.hpp"

namespace app {

using platform::parseWhole;

std::vector<Token> tokenize(const std::string& line, int lineNumber) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A # opens a comment only where a token could start: "send Fish hop#1 # note" gives the
        // three tokens send, Fish and hop#1.
        if (c == '#') break;
        Token t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '\\' && i < line.size()) {
                    t.text += line[i++];
                } else if (d == '"') {
                    // The closing quote ends the token even with no space after it: "a"b makes two
                    // tokens, a and b.
                    closed = true;
                    break;
                } else {
                    t.text += d;
                }
            }
            if (!closed) throw ScriptError(lineNumber, "a quoted text is not closed");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
        }
        // An empty pair of quotes is still a token, which is how a script can pass an empty text.
        out.push_back(std::move(t));
    }
    return out;
}

std::optional<Command> parseLine(const std::string& line, int lineNumber) {
    // Names and texts from a script reach the store, the log and the dumps.
    if (!platform::isValidUtf8(line)) throw ScriptError(lineNumber, "the line is not valid UTF-8");
    auto tokens = tokenize(line, lineNumber);
    if (tokens.empty()) return std::nullopt;
    const std::string& verb = tokens[0].text;
    Command c;
    c.line = lineNumber;
    auto fail = [&](const std::string& what) -> ScriptError { return ScriptError(lineNumber, what); };
    // The count includes the verb. Once it has passed, the branch may index tokens up to n - 1
    // without further checks.
    auto want = [&](std::size_t n, const char* form) {
        if (tokens.size() != n) throw fail(std::string("expected: ") + form);
    };
    auto coord = [&](std::size_t at, float& out) {
        // Infinity and NaN are refused, so that a pointer position is a finite number.
        if (!parseWhole(tokens[at].text, out) || !std::isfinite(out)) throw fail("\"" + tokens[at].text + "\" is not a number");
    };

    if (verb == "frames") {
        want(2, "frames N");
        if (!parseWhole(tokens[1].text, c.count) || c.count < 0) throw fail("frames wants a whole number ≥ 0");
        c.kind = Command::Kind::Frames;
    } else if (verb == "wait") {
        want(2, "wait SECONDS");
        // Written as !(x >= 0) because NaN fails each comparison: x < 0 would let it through.
        if (!parseWhole(tokens[1].text, c.seconds) || !(c.seconds >= 0) || c.seconds > 1e6) throw fail("wait wants seconds ≥ 0");
        c.kind = Command::Kind::Wait;
    } else if (verb == "press" || verb == "release" || verb == "tap") {
        want(3, (verb + " X Y").c_str());
        coord(1, c.x);
        coord(2, c.y);
        c.kind = verb == "press" ? Command::Kind::Press : verb == "release" ? Command::Kind::Release : Command::Kind::Tap;
    } else if (verb == "click") {
        want(2, "click NAME");
        c.name = tokens[1].text;
        c.kind = Command::Kind::Click;
    } else if (verb == "until") {
        if (tokens.size() < 2 || tokens.size() > 3) throw fail("expected: until NAME [SECONDS]");
        c.name = tokens[1].text;
        // The limit when none is given; a third word overwrites it.
        c.seconds = 30;
        if (tokens.size() == 3 && (!parseWhole(tokens[2].text, c.seconds) || !(c.seconds >= 0) || c.seconds > 1e6))
            throw fail("until wants seconds ≥ 0");
        c.kind = Command::Kind::Until;
    } else if (verb == "touch") {
        want(5, "touch ID PHASE X Y");
        // The finger id travels in count, the field that holds the number of frames for "frames"
        // and the width for "resize".
        if (!parseWhole(tokens[1].text, c.count)) throw fail("touch wants a whole-number finger id");
        static const std::pair<const char*, platform::TouchPhase> phases[] = {
            {"began", platform::TouchPhase::Began},       {"moved", platform::TouchPhase::Moved},
            {"stationary", platform::TouchPhase::Stationary}, {"ended", platform::TouchPhase::Ended},
            {"cancelled", platform::TouchPhase::Canceled}, {"canceled", platform::TouchPhase::Canceled}};
        bool known = false;
        // Both spellings of cancelled lead to the same phase.
        for (auto& [n, p] : phases)
            if (tokens[2].text == n) c.phase = p, known = true;
        if (!known) throw fail("touch phase must be began, moved, stationary, ended or cancelled");
        coord(3, c.x);
        coord(4, c.y);
        c.kind = Command::Kind::Touch;
    } else if (verb == "key") {
        want(2, "key NAME");
        c.name = tokens[1].text;
        c.kind = Command::Kind::Key;
    } else if (verb == "pad") {
        want(3, "pad N BUTTON");
        int pad = 0;
        if (!parseWhole(tokens[1].text, pad) || pad < 0 || pad >= platform::kMaxPads)
            throw fail("pad wants a pad number from 0 to " + std::to_string(platform::kMaxPads - 1));
        if (!platform::isPadButton(tokens[2].text))
            throw fail("\"" + tokens[2].text + "\" is not a controller button (a, b, x, y, back, start, dpup, …)");
        // A controller button becomes an ordinary key with a name built from pad and button, so
        // the runner needs no case of its own for pads.
        c.name = platform::padKey(pad, tokens[2].text);
        c.kind = Command::Kind::Key;
    } else if (verb == "send" || verb == "host") {
        const bool host = verb == "host";
        // The index of the message word, which comes one place earlier for host because it names
        // no object. "send Fish hop 3" has base + 2 = 4 tokens, with the message at 2 and the
        // argument at 3; without an argument there are base + 1 and c.arg keeps its default.
        const std::size_t base = host ? 1 : 2;  // a host callback always goes to "Komunikacija"
        if (tokens.size() < base + 1 || tokens.size() > base + 2)
            throw fail(host ? "expected: host METHOD \"ARG\"" : "expected: send OBJECT MESSAGE [ARG]");
        if (!host) c.name = tokens[1].text;
        c.message = tokens[base].text;
        if (tokens.size() == base + 2) {
            const Token& a = tokens[base + 1];
            int i = 0;
            float f = 0;
            // The order decides the type: quotes make a text even of digits, and int is tried
            // before float, so "3" in quotes is a text, a bare 3 an int and 3.5 a float.
            if (a.quoted)
                c.arg = a.text;
            else if (parseWhole(a.text, i))
                c.arg = i;
            else if (parseWhole(a.text, f) && std::isfinite(f))
                c.arg = f;
            else
                throw fail("the argument must be an int, a float or a text in double quotes");
        }
        c.kind = host ? Command::Kind::Host : Command::Kind::Send;
    } else if (verb == "set") {
        want(4, "set int KEY N  or  set text KEY \"T\"");
        c.name = tokens[2].text;
        if (tokens[1].text == "int") {
            if (!parseWhole(tokens[3].text, c.intValue)) throw fail("set int wants a 32-bit whole number");
            c.kind = Command::Kind::SetInt;
        } else if (tokens[1].text == "text") {
            // A bare word is refused, so "set text KEY 5" is an error and does not quietly store
            // the digit as a text.
            if (!tokens[3].quoted) throw fail("set text wants the text in double quotes");
            c.text = tokens[3].text;
            c.kind = Command::Kind::SetText;
        } else {
            throw fail("set wants int or text");
        }
    } else if (verb == "flag") {
        want(3, "flag Class.field VALUE");
        c.name = tokens[1].text;
        // Kept as text whatever it looks like, since the parser does not know the flag's type; the
        // runner hands it to the flag to convert.
        c.text = tokens[2].text;
        c.kind = Command::Kind::Flag;
    } else if (verb == "relaunch") {
        want(1, "relaunch");
        c.kind = Command::Kind::Relaunch;
    } else if (verb == "dump") {
        want(1, "dump");
        c.kind = Command::Kind::Dump;
    } else if (verb == "focus") {
        want(1, "focus");
        c.kind = Command::Kind::Focus;
    } else if (verb == "tagged") {
        want(2, "tagged TAG");
        c.name = tokens[1].text;
        c.kind = Command::Kind::Tagged;
    } else if (verb == "inspect") {
        want(2, "inspect NAME");
        c.name = tokens[1].text;
        c.kind = Command::Kind::Inspect;
    } else if (verb == "screenshot") {
        want(2, "screenshot FILE");
        c.name = tokens[1].text;
        c.kind = Command::Kind::Screenshot;
    } else if (verb == "resize") {
        want(3, "resize WIDTH HEIGHT");
        if (!parseWhole(tokens[1].text, c.count) || !parseWhole(tokens[2].text, c.height) || c.count < 1 || c.height < 1 ||
            c.count > kMaxScreenSide || c.height > kMaxScreenSide)
            throw fail("resize wants two whole numbers of pixels from 1 to " + std::to_string(kMaxScreenSide));
        c.kind = Command::Kind::Resize;
    } else if (verb == "quit") {
        want(1, "quit");
        c.kind = Command::Kind::Quit;
    } else {
        throw fail("unknown command \"" + verb + "\"");
    }
    return c;
}

// Returns the first error's text, or an empty one when each line parses. The commands are thrown
// away, so what depends on the running game, such as whether a flag or a click target exists, is
// not found here. The stream is read up to the error or the end, so playing the same script needs
// it rewound or opened again.
std::string firstMalformedLine(std::istream& in) {
    std::string line;
    // Read as the runner reads: a line without end costs the limit, no more.
    for (int n = 1; platform::readBoundedLine(in, line, kMaxScriptLine); ++n) {
        // Tested before parsing, because a line cut at the limit could otherwise be reported for
        // something else, such as a quote that is not closed.
        if (line.size() > kMaxScriptLine)
            return ScriptError(n, "the line is longer than " + std::to_string(kMaxScriptLine) +
                                      " bytes: " + platform::quotedStart(line))
                .what();
        try {
            parseLine(line, n);
        } catch (const ScriptError& e) {
            return e.what();
        }
    }
    return {};
}

}  // namespace app
