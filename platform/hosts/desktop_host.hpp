#pragma once
// The desktop's stand-in for the phone's host activity: every service path of
// the game is real and visible. It knows the kinds of thing a host shows; the
// game's table (DesktopHostConfig::methods) says which of its methods shows
// which, and which callbacks answer at each turn, under the activity's own
// names (the phone's host has the same ones).
//
// - Interstitial: a full-screen ad with a close control; its `shown`
//   callbacks when it comes up, its `closed` ones when it goes (the ×, the
//   back key, or a method that closes it).
// - Video: a rewarded video, a countdown of videoSeconds of real time with a
//   close control. `shown` when it comes up; at the end `watched`, then
//   `closed`. Closed early, only `closed`: nothing is paid.
// - Page: opens the page configured for the method in the browser; `opened`
//   once it has.
// - Close: closes the full-screen ad that is up, as its ×.
// - Nothing: only logs its note.
// - While a full-screen ad is up it takes the pointer and the back key
//   (Escape), which closes it as the ×. As on the phone, where the ad is an
//   activity of its own, the game is held still (game time, physics and
//   behaviours; real time goes on) and its pause hooks called when the ad
//   opens, and it resumes once the ad's last callback is in. The ad and its
//   countdown keep drawing meanwhile. A second ad asked for meanwhile is
//   ignored.
// Methods not in the table throw HostCallError, as a phone's host would fail.
// Callbacks reach the game at the next frame.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/services/host_activity.hpp"
#include "platform/hosts/host_screen.hpp"

namespace platform {

struct DesktopHostAnswer {
    std::string callback;
    std::string argument = "desktop";
};

struct DesktopHostMethod {
    enum class Shows { Nothing, Interstitial, Video, Page, Close };
    Shows shows = Shows::Nothing;
    std::string note{};                        // Nothing: logged when called
    std::vector<DesktopHostAnswer> shown{};    // a full-screen ad came up
    std::vector<DesktopHostAnswer> watched{};  // a video ran to its end; before `closed`
    std::vector<DesktopHostAnswer> closed{};   // the ad went
    std::vector<DesktopHostAnswer> opened{};   // its page opened
};

struct DesktopHostConfig {
    std::string bridgeObject;  // the object that answers callbacks
    std::map<std::string, DesktopHostMethod, std::less<>> methods;
    std::map<std::string, std::string> pages;  // page method -> page address
    double videoSeconds = 5;
    // Opens a page; false with a reason. Without it pages are only logged.
    std::function<bool(const std::string& url, std::string& why)> openPage;

    void add(HostMethod method, DesktopHostMethod what) {
        methods.insert_or_assign(std::string(method.name()), std::move(what));
    }
};

class DesktopHost : public HostActivity {
public:
    DesktopHost(DesktopHostConfig config, Log& log, HostScreen& screen);
    // It points into its own table while an ad is up.
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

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
    void answer(const std::vector<DesktopHostAnswer>& answers);
    void close(bool watched);
    void openPage(const std::string& method, const DesktopHostMethod& what);
    void draw(Engine& engine);
    void drawNotice(Engine& engine);

    DesktopHostConfig config_;
    Log& log_;
    HostScreen& screen_;
    std::vector<HostCallback> queued_;
    FullScreen fullScreen_ = FullScreen::None;
    const DesktopHostMethod* up_ = nullptr;  // the method whose ad is up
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
