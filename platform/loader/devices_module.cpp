// For the game's executable: the device backend is a module, loaded at the
// first call from the first folder that has it. The executable exports the
// engine's symbols, which the module uses rather than carrying a second copy
// of the engine.
#include <dlfcn.h>

#include <filesystem>

#include "platform/core/paths.hpp"
#include "platform/core/product.hpp"
#include "platform/sdl/devices.hpp"

namespace platform {

namespace {

std::vector<std::string>& folders() {
    static std::vector<std::string> list{executableDirectory()};
    return list;
}

}  // namespace

void setDeviceModuleFolders(std::vector<std::string> list) { folders() = std::move(list); }

const DeviceBackend* devices(std::string& error) {
    static const DeviceBackend* loaded = nullptr;
    static std::string failure;
    if (!loaded && failure.empty()) {
        namespace fs = std::filesystem;
        // The build names it after the product: lib<stem>_devices.so.
        const std::string moduleName = "lib" + productName("_devices.so");
        std::string path = moduleName;  // the loader's own search, when no folder has it
        for (const std::string& dir : folders()) {
            std::error_code ec;
            if (!dir.empty() && fs::is_regular_file(fs::path(dir) / moduleName, ec)) {
                path = (fs::path(dir) / moduleName).string();
                break;
            }
        }
        // Never closed: devices it made live until the process ends.
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            using Entry = const DeviceBackend* (*)();
            if (auto entry = reinterpret_cast<Entry>(dlsym(module, "engine_device_backend")))
                loaded = entry();
            else
                failure = path + " has no entry point";
        } else {
            const char* why = dlerror();
            failure = why ? why : ("cannot load " + path);
        }
    }
    if (!loaded) error = "the window and sound backend could not be loaded: " + failure;
    return loaded;
}

}  // namespace platform
