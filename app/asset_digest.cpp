/*
 * Hashes the names and contents of the files under the resource folder into one 64-bit value and
 * keeps its hex text for the rest of the process. Changes made to the files after the first call
 * do not show.
 */
#include "app/asset_digest.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/resources.hpp"

namespace app {

namespace {

struct Fnv {
    std::uint64_t h = 1469598103934665603ULL;
    void bytes(const char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ULL;
    }
};

std::string compute() {
    namespace fs = std::filesystem;
    const fs::path root = platform::resourceDirectory();
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), root, ec).generic_string());
    // Directory order is unspecified, so sorting is what makes equal folders hash equally.
    std::sort(files.begin(), files.end());
    Fnv fnv;
    for (const std::string& name : files) {
        // The extra byte is the terminating NUL, which keeps name and content apart: a file "ab"
        // holding "c" hashes differently from "a" holding "bc".
        fnv.bytes(name.c_str(), name.size() + 1);
        std::ifstream in(root / name, std::ios::binary);
        char buf[8192];
        while (in.read(buf, sizeof buf) || in.gcount() > 0) fnv.bytes(buf, static_cast<std::size_t>(in.gcount()));
    }
    char hex[24];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv.h));
    return hex;
}

}  // namespace

const std::string& assetDigest() {
    static const std::string digest = compute();
    return digest;
}

}  // namespace app
