/*
 * Finds per-user folders from the environment and the program's folder from /proc, and creates
 * directories on request. The default lookups only build a path; ensureDirectory makes it exist.
 * Failure comes back as an empty string or false.
 */
#include "platform/core/paths.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

// An empty or relative XDG variable is invalid by the XDG rules and is ignored.
std::string xdgHome(const char* variable, std::string_view fallbackBelowHome, std::string_view folder) {
    namespace fs = std::filesystem;
    // For folder "game", a variable of "/data" gives "/data/game", while "data" is relative and
    // falls through to HOME.
    if (const char* xdg = std::getenv(variable); xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / folder).string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / fallbackBelowHome / folder).string();
    return {};
}

}  // namespace

std::string defaultDataDirectory(std::string_view folder) {
    return xdgHome("XDG_DATA_HOME", ".local/share", folder);
}

std::string defaultConfigDirectory(std::string_view folder) { return xdgHome("XDG_CONFIG_HOME", ".config", folder); }

std::string defaultCacheDirectory(std::string_view folder) { return xdgHome("XDG_CACHE_HOME", ".cache", folder); }

bool ensureDirectory(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories also returns false for a directory that was already there, so the answer
    // comes from looking again; a plain file at the path gives false.
    return fs::is_directory(path, ec);
}

std::string executableDirectory() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

}  // namespace platform
