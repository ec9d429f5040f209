#pragma once
// A folder of its own under the system's temporary folder, for one test: a
// fresh name (mkdtemp), so tests running side by side never share one, and
// removed with all it holds when the helper goes, write permission given back
// first so a folder a test made read-only goes too. A folder that cannot be
// made fails the test and leaves `path` empty.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testing_game {

struct TempDir {
    std::filesystem::path path;

    explicit TempDir(const std::string& label = "zorvel") {
        std::string tmpl = (std::filesystem::temp_directory_path() / (label + "-XXXXXX")).string();
        if (::mkdtemp(tmpl.data())) path = tmpl;
        else ADD_FAILURE() << "cannot make a temporary folder from " << tmpl;
    }
    ~TempDir() {
        if (path.empty()) return;
        namespace fs = std::filesystem;
        const auto writable = [](const fs::path& p) {
            std::error_code ignored;
            fs::permissions(p, fs::perms::owner_all, fs::perm_options::add, ignored);
        };
        // Each folder is opened again before the walk goes into it.
        writable(path);
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (std::error_code typeEc; it->symlink_status(typeEc).type() == fs::file_type::directory) writable(it->path());
        fs::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string str() const { return path.string(); }
};

}  // namespace testing_game
