#pragma once
// Who the engine runs as: the name a player reads, the stem of the files and
// keys it writes, the prefix of the environment variables it reads. The
// engine never spells them; the program that links it defines product()
// once (the game's in app/product.cpp), and every tool, test and benchmark
// linking the game gets the same one. The strings live as long as the
// program, so a signal handler may write them.

#include <string>
#include <string_view>

namespace platform {

struct Product {
    std::string_view displayName;  // window title, host panels, crash report, configuration header
    std::string_view fileStem;     // lock and cache names, recordings' header, store keys, device module
    std::string_view envPrefix;    // before "_ASSET_DIR", "_FONT_DIR"
};

const Product& product();

// fileStem followed by `rest`: productName("-recording") is "<stem>-recording".
std::string productName(std::string_view rest);
// The environment variable envPrefix_`name`.
std::string productVariable(std::string_view name);
// The value of that variable; null when unset or empty.
const char* productEnvironment(std::string_view name);

}  // namespace platform
