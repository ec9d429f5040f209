#pragma once
// Text resources that ship with the app (the assets/ folder), read by a path
// relative to that folder: "Lokalizacija/engleski".
//
// The folder is $<PREFIX>_ASSET_DIR when set (the product's prefix,
// product.hpp), else the one given to setResourceDirectory, else the source
// tree's assets/ the build was made from.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

void setResourceDirectory(std::string dir);
std::string resourceDirectory();

// The resource's bytes; nullopt when the path is not a plain relative path
// inside the folder (absolute, empty, with "." or ".." parts, or a NUL),
// when the file cannot be read, or when it is larger than `maxBytes`.
std::optional<std::string> loadTextResource(std::string_view path, std::size_t maxBytes = 1 << 20);

}  // namespace platform
