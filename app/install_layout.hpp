#pragma once
// Where an installed or built game finds its own files, relative to the
// executable so that an installed prefix can be moved:
//   PREFIX/bin/zorvel
//   PREFIX/lib/zorvel/libzorvel_devices.so
//   PREFIX/share/zorvel/Lokalizacija/...
// A build tree keeps the module beside the binary and reads the source
// tree's assets/; $ZORVEL_ASSET_DIR overrides both.

#include <optional>
#include <string>
#include <vector>

namespace app {

// The folders that may hold the language assets, in the order they are tried.
std::vector<std::string> assetFolderCandidates(const std::string& executableDir);
// The first candidate that holds the assets; nullopt when none does, with
// `lookedIn` naming every place tried.
std::optional<std::string> findAssetFolder(const std::string& executableDir, std::string& lookedIn);
// The folders that may hold the window and sound module, in order.
std::vector<std::string> deviceModuleFolders(const std::string& executableDir);

}  // namespace app
