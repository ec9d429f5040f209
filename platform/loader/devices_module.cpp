// For the game's executable: the device backend is a module beside it,
// loaded at the first call. The executable exports the engine's symbols,
// which the module uses rather than carrying a second copy of the engine.
#include <dlfcn.h>

#include <filesystem>

#include "platform/sdl/devices.hpp"

namespace platform {

namespace {
constexpr const char* kModuleName = "libzorvel_devices.so";
}

const DeviceBackend* devices(std::string& error) {
    static const DeviceBackend* loaded = nullptr;
    static std::string failure;
    if (!loaded && failure.empty()) {
        std::error_code ec;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        const auto path = (ec ? std::filesystem::path(kModuleName) : self.parent_path() / kModuleName).string();
        // Never closed: devices it made live until the process ends.
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            using Entry = const DeviceBackend* (*)();
            if (auto entry = reinterpret_cast<Entry>(dlsym(module, "zorvel_device_backend")))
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
