// For programs that link the device backend in: tests and benchmarks.
#include "platform/sdl/devices.hpp"

namespace platform {

const DeviceBackend* devices(std::string&) { return engine_device_backend(); }

void setDeviceModuleFolders(std::vector<std::string>) {}

}  // namespace platform
