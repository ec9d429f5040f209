#pragma once
// Where the game keeps its per-user files (settings, log).

#include <string>

namespace platform {

// $XDG_DATA_HOME/zorvel, else $HOME/.local/share/zorvel; "" when neither is set.
std::string defaultDataDirectory();
// $XDG_CACHE_HOME/zorvel, else $HOME/.cache/zorvel; "" when neither is set.
std::string defaultCacheDirectory();
// Creates the directory and its parents; true when it exists afterwards.
bool ensureDirectory(const std::string& path);

}  // namespace platform
