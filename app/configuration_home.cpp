/*
 * Decides which file the configuration is read from and, on the way, moves one found in the data
 * folder to the configuration folder. A file already at the new place wins and is left untouched.
 * When the folder cannot be made or the move fails, the old file is read where it is.
 */
#include "app/configuration_home.hpp"

#include <filesystem>
#include <system_error>

#include "platform/core/paths.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// rename() cannot cross filesystems; a copy then a removal can.
bool moveFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    if (!fs::copy_file(from, to, fs::copy_options::none, ec)) {
        // Clears away a half-written copy. This deletes whatever stands at `to`, so the caller
        // must first make sure that nothing is there.
        fs::remove(to, ec);
        return false;
    }
    // A failed removal is ignored: the next run then finds both files and reads the new one.
    fs::remove(from, ec);
    return true;
}

}  // namespace

std::string configurationPath(const std::string& configDir, const std::string& dataDir, const std::string& name,
                              platform::Log& log) {
    const std::string oldPath = dataDir.empty() ? std::string() : (fs::path(dataDir) / name).string();
    if (configDir.empty() || configDir == dataDir) return oldPath;
    const fs::path newPath = fs::path(configDir) / name;
    std::error_code ec;
    const bool oldExists = !oldPath.empty() && fs::is_regular_file(oldPath, ec);
    if (!platform::ensureDirectory(configDir)) {
        log.info("the configuration folder " + configDir + " cannot be created; reading the configuration from " +
                 (oldExists ? oldPath : std::string("its defaults")));
        return oldExists ? oldPath : std::string();
    }
    // symlink_status does not follow links, so even a dangling link counts as present and is not
    // replaced.
    if (oldExists && !fs::exists(fs::symlink_status(newPath, ec))) {
        if (moveFile(oldPath, newPath)) {
            log.info("the configuration file moved from " + oldPath + " to " + newPath.string());
        } else {
            log.info("the configuration file " + oldPath + " could not be moved to " + configDir + "; reading it where it is");
            return oldPath;
        }
    } else if (oldExists) {
        log.info("the configuration file " + oldPath + " is an older copy and is not read: " + newPath.string() +
                 " is");
    }
    return newPath.string();
}

}  // namespace app
