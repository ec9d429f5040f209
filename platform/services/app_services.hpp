#pragma once
// The app's services that behaviours reach through `app()`, the way they
// reach input() and time(): quitting, opening a link, the temporary cache
// folder, the share sheet and the configuration file's values.
//
// The backends are handed in at start (the window's browser and share sheet
// on the desktop); without them a service only records what was asked, as
// headless runs and tests want. Every link and share is recorded either way,
// for the script runner's dumps.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/browser.hpp"
#include "platform/services/configuration.hpp"
#include "platform/services/share_sheet.hpp"

namespace platform {

class Log;

struct ShareRecord {
    std::string subject;
    std::string text;
    std::string imagePath;
};

class AppServices {
public:
    explicit AppServices(Log& log) : log_(&log) {}

    // --- what behaviours use ----------------------------------------------
    // Ends the app after the current frame (the store is saved on the way out).
    void quit();
    bool quitAsked() const { return quitAsked_; }
    // Opens an http or https link in the browser; anything else is refused
    // and logged. False when refused or when the browser did not open it.
    bool openLink(const std::string& url);
    // The app's temporary cache folder, created when first asked; "" (and
    // said once) when it cannot be made.
    std::string cacheFolder();
    void share(const std::string& subject, const std::string& text, const std::string& imagePath);
    const Configuration& configuration() const { return configuration_; }
    // An option the player turns on or off (the options page): in force at
    // once and written to the configuration file, for the next launch too.
    // False when refused; a file that cannot be written keeps it for this run.
    bool setOption(const Setting& s, bool on);

    // --- set up by the app --------------------------------------------------
    void setBrowser(Browser* b) { browser_ = b; }
    void setShareSheet(ShareSheet* s) { shareSheet_ = s; }
    void setCacheFolder(std::string path) { cacheFolder_ = std::move(path); }
    void setConfiguration(Configuration c) { configuration_ = std::move(c); }
    void onQuit(std::function<void()> f) { quitHook_ = std::move(f); }
    // Told what came of each share handed to the share sheet.
    void onShared(std::function<void(const ShareRecord&, ShareOutcome)> f) { sharedHook_ = std::move(f); }

    // --- what was asked, for dumps and tests ---------------------------------
    std::vector<std::string> takeLinks() { return std::exchange(links_, {}); }
    std::vector<ShareRecord> takeShares() { return std::exchange(shares_, {}); }
    const std::vector<std::string>& links() const { return links_; }
    const std::vector<ShareRecord>& shares() const { return shares_; }

private:
    Log* log_;
    Browser* browser_ = nullptr;
    ShareSheet* shareSheet_ = nullptr;
    Configuration configuration_;
    std::string cacheFolder_;  // "" a folder of this process under the system's temporary folder
    bool cacheReported_ = false;
    bool quitAsked_ = false;
    std::function<void()> quitHook_;
    std::function<void(const ShareRecord&, ShareOutcome)> sharedHook_;
    std::vector<std::string> links_;
    std::vector<ShareRecord> shares_;
};

}  // namespace platform
