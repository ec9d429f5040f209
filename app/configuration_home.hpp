#pragma once
// The configuration file's place: the XDG configuration folder, or the data
// folder when a run keeps everything in one folder (--data-dir). A file left
// in the data folder by an older version is moved over once.

#include <string>

#include "platform/core/log.hpp"

namespace app {

// The path to read the configuration from; "" when there is no folder for it.
// Moves dataDir/NAME to configDir/NAME when only the old one exists; if the
// move fails the old file is used where it is, so nothing in it is lost.
std::string configurationPath(const std::string& configDir, const std::string& dataDir, const std::string& name,
                              platform::Log& log);

}  // namespace app
