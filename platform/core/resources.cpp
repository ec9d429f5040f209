/*
 * Finds the asset folder and reads text files below it. loadTextResource checks the path by its
 * text alone, joins it to resourceDirectory(), then checks type and size before reading. The
 * configured folder is one string shared by the setter and the lookup, which is made afresh on
 * each load.
 */
#include "platform/core/resources.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/product.hpp"

// The source tree's assets/, given by the build.
#ifndef ENGINE_ASSET_DIR
#define ENGINE_ASSET_DIR "assets"
#endif

namespace platform {

namespace {

std::string& configured() {
    static std::string dir;
    return dir;
}

// Only names below the folder: no way out of it, whatever the path says.
bool isPlainRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos ||
        path.find('\\') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // `<=` gives a trailing slash its empty last part: "a/" has size 2, so the round at start 2
    // sees "" and refuses it.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

void setResourceDirectory(std::string dir) { configured() = std::move(dir); }

std::string resourceDirectory() {
    if (const char* env = productEnvironment("ASSET_DIR")) return env;
    if (!configured().empty()) return configured();
    return ENGINE_ASSET_DIR;
}

std::optional<std::string> loadTextResource(std::string_view path, std::size_t maxBytes) {
    if (!isPlainRelative(path)) return std::nullopt;
    namespace fs = std::filesystem;
    const fs::path file = fs::path(resourceDirectory()) / fs::path(std::string(path));
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    const auto size = fs::file_size(file, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    // An empty file sets failbit on `bytes`, not on `in`, so it loads as an empty string.
    bytes << in.rdbuf();
    if (!in && !in.eof()) return std::nullopt;
    return std::move(bytes).str();
}

}  // namespace platform
