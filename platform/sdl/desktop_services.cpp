/*
 * Opens links and shares text through SDL, logging how each attempt ended. open() consults
 * onPath() before it calls SDL, and share() falls back from the clipboard to only reporting the
 * picture's path.
 */
#include "platform/sdl/desktop_services.hpp"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace platform {

bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest = path;
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        // An empty entry, as in "/bin::/usr/bin", would otherwise make the candidate "/" +
        // program, in the root folder.
        if (!dir.empty()) {
            const std::string candidate = std::string(dir) + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0) return true;
        }
        // The last entry has no colon; npos + 1 wraps to 0, so without this break nothing would be
        // removed and the loop would never end.
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}

bool SdlBrowser::open(const std::string& url, Log& log) {
    if (!onPath("xdg-open")) {
        log.info("link not opened: xdg-open is not installed (Debian's xdg-utils package has it): " + url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log.error("link not opened: " + std::string(SDL_GetError()));
        return false;
    }
    log.info("opening " + url + " in the browser");
    return true;
}

ShareOutcome SdlShareSheet::share(const std::string&, const std::string& text, const std::string& imagePath, Log& log) {
    // SDL's clipboard needs the video subsystem, so it is started here if not yet running, and
    // stays up afterwards.
    const bool video = SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (video && SDL_SetClipboardText(text.c_str()) == 0) {
        log.info("shared: the text is on the clipboard; the picture is saved at " + imagePath);
        return ShareOutcome::TextCopied;
    }
    log.info("shared: the picture is saved at " + imagePath + " (the clipboard is not available: " +
             std::string(SDL_GetError()) + ")");
    return ShareOutcome::PictureOnly;
}

}  // namespace platform
