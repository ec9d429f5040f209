#pragma once
// Command-line options of the zorvel binary.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::string script;  // "" none, "-" standard input
    std::uint32_t seed = 0;
    bool seedGiven = false;
    int fps = 60;
    int screenWidth = 540;
    int screenHeight = 960;
    bool screenGiven = false;  // --screen was given: a window keeps that size
    std::string dataDir;  // "" = the per-user data folder
    bool help = false;     // --help: print the help and stop
    bool version = false;  // --version: print the version and stop
    long long monkeyFrames = 0;  // --monkey: random play for this many frames, headless
    std::string host;     // "desktop", "test", "none"; "" = desktop in a window, none headless
    std::string record;   // "" records nothing
    std::string replay;   // "" plays normally
    std::string recordRound;  // "" keeps the last round's recording in memory only
    bool autopilot = false;
};

// Parses argv; on a bad option returns nullopt and fills `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usage();

}  // namespace app
