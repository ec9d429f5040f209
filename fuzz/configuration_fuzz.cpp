// The configuration file from any bytes: every setting comes out as a value
// its kind allows (the default when the file's is unfit), a second load of
// the file as repaired says nothing more, and an option turned and saved
// into it is read back with every other value as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/configuration.hpp"
#include "platform/core/log.hpp"
#include "platform/services/configuration.hpp"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                                ("zorvel-config-fuzz-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const std::string path = (dir / "zorvel.conf").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::Log log;
    log.setEcho(false);
    const auto first = platform::Configuration::load(path, zorvel::config::all, log);
    for (const auto& s : zorvel::config::all)
        if (!platform::settingValueFits(s.kind, first.get(s))) __builtin_trap();
    log.takeRecent();
    const auto again = platform::Configuration::load(path, zorvel::config::all, log);
    for (const auto& s : zorvel::config::all)
        if (again.get(s) != first.get(s)) __builtin_trap();
    if (again.path().empty()) return 0;  // unreadable (too large): nothing is written to it
    auto turned = again;
    const bool on = !turned.isOn(zorvel::config::largerText);
    if (!turned.set(zorvel::config::largerText, on ? "on" : "off") || !turned.save(zorvel::config::largerText, log))
        __builtin_trap();
    const auto read = platform::Configuration::load(path, zorvel::config::all, log);
    if (read.path().empty()) return 0;  // grown past what a load reads
    for (const auto& s : zorvel::config::all)
        if (read.get(s) != turned.get(s)) __builtin_trap();
    return 0;
}
