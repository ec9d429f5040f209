// Recordings from any bytes: read or refused with a line number; what is
// read replays headless (a few seconds of it) without taking the game down.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/replay.hpp"
#include "foundation/names.hpp"
#include "platform/input/recording.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    auto r = platform::Recording::read(in, error, zorvel::scene::count);
    if (!r) {
        if (error.rfind("line ", 0) != 0 && error.find("not a zorvel recording") == std::string::npos) __builtin_trap();
        return 0;
    }
    if (r->scene >= zorvel::scene::count) __builtin_trap();
    // Replaying costs a game per input: a few seconds of it are enough.
    r->frames = std::min<long>(r->frames, 240);
    const app::ReplayOutcome o = app::replayHeadless(*r);
    if (o.frames > r->frames) __builtin_trap();
    return 0;
}
