/*
 * Gathers the SDL-backed devices into one constant table of function pointers, which the exported
 * C function hands out. The small functions before the table fit each class's construction to the
 * signature its entry needs. A caller can ask haveDisplay before it opens a window.
 */
#include "platform/sdl/devices.hpp"

#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/desktop_services.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_display.hpp"

namespace {

// SDL falls back to an invisible offscreen window when there is no display;
// a player would wait for a window that never shows.
bool haveDisplay() {
    // Starts video just long enough to see which driver SDL picks. The name is compared before the
    // subsystem is shut down again.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    // A driver named in the environment counts as a display even when it is an invisible one.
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

// C linkage keeps the name unmangled, so it can be looked up in a loaded module.
extern "C" const platform::DeviceBackend* zorvel_device_backend() { return &kBackend; }
