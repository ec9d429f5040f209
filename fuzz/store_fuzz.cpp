// Store loading from arbitrary file content: it opens (moving a bad file
// aside), every value it holds is of a known kind, and a write commits.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/utf8.hpp"
#include "platform/store/settings_store.hpp"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // In memory where there is a /dev/shm: the store syncs its file on every commit.
    static const fs::path dir = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                                ("zorvel-store-fuzz-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const std::string path = (dir / "settings.db").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::Log log;
    log.setEcho(false);
    {
        auto store = platform::SqliteStore::open(path, log);
        for (const auto& [key, value] : store->entries()) {
            if (!platform::isValidUtf8(key)) __builtin_trap();
            if (const auto* t = std::get_if<std::string>(&value); t && !platform::isValidUtf8(*t)) __builtin_trap();
        }
        store->setInt("pomoci", 7);
        store->commit();
    }
    return 0;
}
