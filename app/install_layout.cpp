/*
 * Builds ordered folder lists from the executable's directory by path arithmetic alone; only the
 * asset search touches the disk, taking the first folder that holds the texts.
 */
#include "app/install_layout.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/identity.hpp"

#ifndef ZORVEL_ASSET_DIR
#define ZORVEL_ASSET_DIR "assets"
#endif

namespace app {

namespace fs = std::filesystem;

std::vector<std::string> assetFolderCandidates(const std::string& executableDir) {
    std::vector<std::string> out;
    // A non-empty override is the sole candidate, so a wrong one fails the search rather than
    // falling back.
    if (const char* env = std::getenv("ZORVEL_ASSET_DIR"); env && *env) return {env};
    if (!executableDir.empty())
        out.push_back((fs::path(executableDir) / ".." / "share" / kFolderName).lexically_normal().string());
    out.push_back(ZORVEL_ASSET_DIR);  // the source tree the build was made from
    return out;
}

std::optional<std::string> findAssetFolder(const std::string& executableDir, std::string& lookedIn) {
    lookedIn.clear();
    for (const std::string& dir : assetFolderCandidates(executableDir)) {
        std::error_code ec;
        // With the error code, a folder that cannot be examined counts as absent instead of
        // throwing.
        if (fs::is_directory(fs::path(dir) / "Lokalizacija", ec)) return dir;
        lookedIn += (lookedIn.empty() ? "" : ", ") + dir;
    }
    return std::nullopt;
}

std::vector<std::string> deviceModuleFolders(const std::string& executableDir) {
    if (executableDir.empty()) return {};
    return {executableDir, (fs::path(executableDir) / ".." / "lib" / kFolderName).lexically_normal().string()};
}

}  // namespace app
