#pragma once
// The desktop's stand-in for the phone's host activity: every service path of
// the game is real and visible. Its method and callback names are the
// activity's own (the phone's host has the same ones).
//
// - "PrikaziReklame": a full-screen interstitial with a close control; it
//   reports "ChartboostPrikazan" and "PrikazanaInterstitialReklama", and
//   "ChartboostSklonjen" when closed (the × or "SkloniChartboost").
// - "PustiVideoReklame": a rewarded video, a countdown of videoSeconds of real
//   time with a close control. It reports "ChartboostPrikazan" and
//   "UgasiZvukZaVideoReklame"; at the end "OdgledaoVideoReklame", then
//   "UpaliZvukZaVideoReklame" and "ChartboostSklonjen". Closed early, only the
//   last two: nothing is paid.
// - The social methods open their configured pages in the browser; after the
//   VK share page opens it reports "SherovaoNaVK".
// - While a full-screen ad is up it takes the pointer and the back key
//   (Escape), which closes it as the ×. As on the phone, where the ad is an
//   activity of its own, the game is held still (game time, physics and
//   behaviours; real time goes on) and its pause hooks called when the ad
//   opens, and it resumes once the ad's last callback is in. The ad and its
//   countdown keep drawing meanwhile.
// Methods it does not have throw HostCallError, as a phone's host would fail.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/services/host_activity.hpp"
#include "platform/hosts/host_screen.hpp"

namespace platform {

struct DesktopHostConfig {
    std::string bridgeObject;                  // the object that answers callbacks
    std::map<std::string, std::string> pages;  // social method -> page address
    double videoSeconds = 5;
    // Opens a page; false with a reason. Without it pages are only logged.
    std::function<bool(const std::string& url, std::string& why)> openPage;
};

class DesktopHost : public HostActivity {
public:
    DesktopHost(DesktopHostConfig config, Log& log, HostScreen& screen);

    void frame(Engine& engine, InputFrame& input, std::vector<HostCallback>& out) override;

    enum class FullScreen { None, Interstitial, Video };
    FullScreen fullScreen() const { return fullScreen_; }

    static constexpr const char* kFullSlot = "full";
    static constexpr const char* kNoticeSlot = "notice";
    static constexpr double kNoticeSeconds = 4;

    // After a share: says on screen, for a few seconds, where the picture was
    // saved and whether the text is on the clipboard.
    void noticeShare(const std::string& picturePath, bool textCopied);

protected:
    void handle(const HostCall& call) override;

private:
    void callBack(std::string method, std::string argument = "desktop");
    void close(bool watched);
    void openPage(const std::string& method);
    void draw(Engine& engine);
    void drawNotice(Engine& engine);

    DesktopHostConfig config_;
    Log& log_;
    HostScreen& screen_;
    std::vector<HostCallback> queued_;
    FullScreen fullScreen_ = FullScreen::None;
    double now_ = 0;
    double videoStart_ = 0;
    std::string drawn_;  // what the panel shows now, to redraw only on change
    struct Notice {
        std::string picturePath;
        bool textCopied = false;
        double since = -1;  // real time it went up; -1 until the next frame
    };
    std::optional<Notice> notice_;
    std::string noticeDrawn_;
    bool pauseDue_ = false;
    bool closing_ = false;     // the closing callbacks are queued
    bool resumeDue_ = false;   // they have been handed over: resume at the next turn
};

}  // namespace platform
