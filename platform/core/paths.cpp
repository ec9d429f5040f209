/*
 * Chooses per-user directories from environment variables and creates directories on request. The
 * two lookups only build a path and leave the disk alone.
 */
#include "platform/core/paths.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

std::string defaultDataDirectory() {
    namespace fs = std::filesystem;
    // An empty or relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "zorvel").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "zorvel").string();
    return {};
}

std::string defaultCacheDirectory() {
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "zorvel").string();
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".cache" / "zorvel").string();
    return {};
}

bool ensureDirectory(const std::string& path) {
    namespace fs = std::filesystem;
    // Catches the "" that the lookups return when no variable is usable.
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // Asks the disk, because create_directories also returns false for a directory that already
    // existed. With ec, filesystem errors end as false instead of an exception.
    return fs::is_directory(path, ec);
}

}  // namespace platform
