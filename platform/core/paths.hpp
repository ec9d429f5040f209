#pragma once
// Where a program keeps its per-user files, by the XDG base-directory rules.
// `folder` is the program's own folder name under each home.

#include <string>
#include <string_view>

namespace platform {

// $XDG_DATA_HOME/folder, else $HOME/.local/share/folder; "" when neither is set.
std::string defaultDataDirectory(std::string_view folder);
// $XDG_CONFIG_HOME/folder, else $HOME/.config/folder; "" when neither is set.
std::string defaultConfigDirectory(std::string_view folder);
// $XDG_CACHE_HOME/folder, else $HOME/.cache/folder; "" when neither is set.
std::string defaultCacheDirectory(std::string_view folder);
// Creates the directory and its parents; true when it exists afterwards.
bool ensureDirectory(const std::string& path);
// The folder of the running executable ("" where it cannot be told).
std::string executableDirectory();

}  // namespace platform
