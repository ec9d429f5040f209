#pragma once
// A digest of the shipped assets (every file under the asset folder, by
// relative path and content), so a round recording names the data it was
// flown with and a check refuses one flown with other texts.

#include <string>

namespace app {

// 16 hex digits; computed once per process.
const std::string& assetDigest();

}  // namespace app
