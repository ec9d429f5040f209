// Command-line options from any bytes (arguments split at NUL): parsed or
// refused with a message, the screen always inside the one screen limit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/simulate.hpp"
#include "platform/core/screen.hpp"

// Builds a main-style argument list from the input and runs both parsers on it. A trap marks a
// broken promise: an accepted screen side outside 1 to the limit, or a refusal without a message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"zorvel"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    // The last piece has no NUL after it, so it is added here even when empty: "a", NUL, "b" gives
    // argc 3 with the program name.
    args.push_back(current);
    std::vector<char*> argv;
    // These pointers go into the strings of args, which must not grow or change from here on.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(args.size());
    std::string error;
    if (auto o = app::parseOptions(argc, argv.data(), error)) {
        if (o->screenWidth < 1 || o->screenHeight < 1 || o->screenWidth > platform::kMaxScreenSide ||
            o->screenHeight > platform::kMaxScreenSide)
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    error.clear();
    app::parseSimulate(argc - 1, argv.data() + 1, error);
    return 0;
}
