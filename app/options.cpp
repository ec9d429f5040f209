/*
 * Turns the command line into an Options value, or into an error text. parseOptions walks the
 * arguments once from left to right, and an option that takes a value also consumes the next
 * argument. Options are not checked against each other, and when one is repeated the later value
 * wins.
 */
#include "app/options.hpp"

#include <string_view>

#include "platform/core/screen.hpp"
#include "platform/core/whole_number.hpp"

namespace app {

using platform::parseWhole;

const char* usage() {
    return "usage: zorvel [--headless] [--script FILE|-] [--seed N] [--fps N] [--screen WxH] [--data-dir DIR] [--host desktop|test|none] [--autopilot] [--record FILE] [--replay FILE] [--monkey FRAMES]\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Steps the loop's own i, so the value is not read again as an option. It takes whatever
        // comes next: "--script --headless" makes "--headless" the script name.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = std::string(v);
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // The comma sets the error first and then yields nullopt as the returned value.
            if (!parseWhole(v, o.seed)) return error = "--seed wants a whole number", std::nullopt;
            // Tells "--seed 0" apart from no seed at all, which leaves the same 0 in o.seed.
            o.seedGiven = true;
        } else if (a == "--fps") {
            if (!value(v)) return std::nullopt;
            if (!parseWhole(v, o.fps) || o.fps < 1 || o.fps > 1000) return error = "--fps wants 1 to 1000", std::nullopt;
        } else if (a == "--screen") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            // "540x960" splits at index 3 into "540" and "960". The npos test must come first,
            // because npos + 1 wraps to 0 and would read the whole text as the height.
            if (x == std::string_view::npos || !parseWhole(v.substr(0, x), o.screenWidth) ||
                !parseWhole(v.substr(x + 1), o.screenHeight) || o.screenWidth < 1 || o.screenHeight < 1 ||
                o.screenWidth > platform::kMaxScreenSide || o.screenHeight > platform::kMaxScreenSide)
                return error = "--screen wants WIDTHxHEIGHT from 1 to " + std::to_string(platform::kMaxScreenSide) +
                               " pixels a side, e.g. 540x960",
                       std::nullopt;
            o.screenGiven = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = std::string(v);
        } else if (a == "--monkey") {
            if (!value(v)) return std::nullopt;
            if (!parseWhole(v, o.monkeyFrames) || o.monkeyFrames < 1) return error = "--monkey wants a number of frames ≥ 1", std::nullopt;
            // No option sets headless back to false, so --monkey runs without a window wherever it
            // stands on the line.
            o.headless = true;
        } else if (a == "--host") {
            if (!value(v)) return std::nullopt;
            // Checked here by spelling, so a new host kind must be added to this test and to its
            // message.
            if (v != "desktop" && v != "test" && v != "none") return error = "--host wants desktop, test or none", std::nullopt;
            o.host = std::string(v);
        } else if (a == "--record") {
            if (!value(v)) return std::nullopt;
            o.record = std::string(v);
        } else if (a == "--record-round") {
            if (!value(v)) return std::nullopt;
            o.recordRound = std::string(v);
        } else if (a == "--replay") {
            if (!value(v)) return std::nullopt;
            o.replay = std::string(v);
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on, so a bad option after --help still ends in an error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
