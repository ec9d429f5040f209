#include "platform/sdl/devices.hpp"

#include <SDL.h>

#include <sys/stat.h>

#include <cstdlib>

#include "platform/sdl/desktop_services.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_display.hpp"

namespace {

// SDL falls back to an invisible offscreen window when there is no display;
// a player would wait for a window that never shows.
// Without a runtime folder there is no Wayland socket to find (unless named by
// a full path), and libwayland says so on stderr each time SDL looks: leave
// Wayland out of the search then.
bool waylandReachable() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* socket = std::getenv("WAYLAND_DISPLAY");
    struct stat st {};
    if (runtime && *runtime == '/' && ::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) return true;
    return socket && *socket == '/';
}

bool haveDisplay() {
    if (!std::getenv("SDL_VIDEODRIVER") && !waylandReachable()) {
        const char* x = std::getenv("DISPLAY");
        if (!x || !*x) return false;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    const bool invisible = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return chosen || !invisible;
}

std::unique_ptr<platform::AudioDevice> openAudio(platform::Log& log) { return platform::SdlAudioDevice::create(log); }

std::unique_ptr<platform::Display> openOffscreen(int width, int height, platform::Log& log) {
    return std::make_unique<platform::SdlOffscreenDisplay>(width, height, log);
}

std::unique_ptr<platform::Browser> openBrowser() { return std::make_unique<platform::SdlBrowser>(); }
std::unique_ptr<platform::ShareSheet> openShareSheet() { return std::make_unique<platform::SdlShareSheet>(); }

// Filled by position: the order must match the fields of DeviceBackend.
const platform::DeviceBackend kBackend{haveDisplay, platform::runWindow, openAudio, openOffscreen, SDL_Quit,
                                       openBrowser, openShareSheet};

}  // namespace

extern "C" const platform::DeviceBackend* engine_device_backend() { return &kBackend; }
