#pragma once
// The window, the sound device and offscreen drawing, as one table of entry
// points. A headless run never asks for it, so the executable loads the
// library behind it (SDL, its fonts and sound decoders) only when a run
// needs a window, a sound device or a screenshot; tests and benchmarks link
// it in directly. Either way `devices()` is the one door.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/core/log.hpp"
#include "platform/render/display.hpp"
#include "platform/services/browser.hpp"
#include "platform/services/share_sheet.hpp"
#include "platform/sdl/sdl_app.hpp"

namespace platform {

struct DeviceBackend {
    // False when SDL would fall back to an invisible window.
    bool (*haveDisplay)();
    int (*runWindow)(Engine& engine, const WindowOptions& options);
    // Null if not even a silent sound driver opens.
    std::unique_ptr<AudioDevice> (*openAudio)(Log& log);
    // Throws std::runtime_error if no software surface can be made.
    std::unique_ptr<Display> (*openOffscreen)(int width, int height, Log& log);
    // Last call of the process, once every device above is gone.
    void (*shutdown)();
    // The desktop's browser (SDL's URL opener) and share sheet (the clipboard).
    std::unique_ptr<Browser> (*openBrowser)();
    std::unique_ptr<ShareSheet> (*openShareSheet)();
};

// Null, with the reason in `error`, when the backend cannot be loaded.
const DeviceBackend* devices(std::string& error);
// Where a loadable backend is looked for, in order (by default the
// executable's own folder); set before the first devices() call. Programs
// that link the backend in ignore it.
void setDeviceModuleFolders(std::vector<std::string> folders);

}  // namespace platform

// The backend's own entry point, found by name when it is loaded as a module.
extern "C" const platform::DeviceBackend* engine_device_backend();
