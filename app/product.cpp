// The engine's product (platform/core/product.hpp), from the game's identity.
// Compiled into every program that links the game (CMake adds it to each),
// so none can run under another name.

#include "platform/core/product.hpp"

#include "app/identity.hpp"

namespace platform {

const Product& product() {
    static constexpr Product kProduct{app::kProductName, app::kFolderName, app::kEnvironmentPrefix};
    return kProduct;
}

}  // namespace platform
