// Script lines: any bytes are either a command or a clear refusal.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    int line = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        try {
            if (auto c = app::parseLine(text.substr(start, end - start), ++line)) {
                // What a command carries stays within what its verb allows.
                if (c->kind == app::Command::Kind::Frames && c->count < 0) __builtin_trap();
                if (c->kind == app::Command::Kind::Wait && !(c->seconds >= 0 && c->seconds <= 1e6)) __builtin_trap();
            }
        } catch (const app::ScriptError&) {
        }
        start = end + 1;
    }
    return 0;
}
