/*
 * Carries out what behaviours ask of the app. Links and shares go to a backend if one was set and
 * are stored for the dumps; an option is changed in the configuration first and then in its file;
 * the cache folder is worked out on demand and remembered.
 */
#include "platform/services/app_services.hpp"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/core/log.hpp"
#include "platform/core/paths.hpp"
#include "platform/core/product.hpp"

namespace platform {

void AppServices::quit() {
    quitAsked_ = true;
    // The flag is already up here, so the hook sees quitAsked() as true.
    if (quitHook_) quitHook_();
}

bool AppServices::setOption(const Setting& s, bool on) {
    if (!configuration_.set(s, on ? "on" : "off")) return false;
    configuration_.save(s, *log_);
    return true;
}

bool AppServices::openLink(const std::string& url) {
    if (!isWebLink(url)) {
        // The link is not echoed: it may hold anything.
        log_->error("link not opened: only http and https links are opened");
        return false;
    }
    // The browser says why it failed; a link it did not open is not recorded as opened.
    if (browser_ && !browser_->open(url, *log_)) return false;
    links_.push_back(url);
    return true;
}

std::string AppServices::cacheFolder() {
    if (cacheFolder_.empty()) {
        std::error_code ec;
        const auto temp = std::filesystem::temp_directory_path(ec);
        // The process id in the name keeps two running copies of the app in separate folders. A
        // path given through setCacheFolder skips this step.
        if (!ec) cacheFolder_ = (temp / (productName("-cache-") + std::to_string(getpid()))).string();
    }
    if (!cacheFolder_.empty() && ensureDirectory(cacheFolder_)) return cacheFolder_;
    if (!cacheReported_) log_->error("the cache folder " + cacheFolder_ + " could not be made");
    // Silences only the log: a later call tries to make the folder again.
    cacheReported_ = true;
    return {};
}

void AppServices::share(const std::string& subject, const std::string& text, const std::string& imagePath) {
    shares_.push_back({subject, text, imagePath});
    if (!shareSheet_) return;
    const ShareOutcome outcome = shareSheet_->share(subject, text, imagePath, *log_);
    if (sharedHook_) sharedHook_(shares_.back(), outcome);
}

}  // namespace platform
