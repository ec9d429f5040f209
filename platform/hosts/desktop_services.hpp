#pragma once
// The desktop's stand-ins for the phone's service clients:
// - a banner client whose banner is a strip along the bottom of the screen;
// - a game-services client that signs in at once and keeps its boards on
//   this machine (LocalLeaderboard), showing a board full screen with the
//   best score added in this launch highlighted; × or the back key closes it.
// Outcomes come one frame later, as the real clients report them later.

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/hosts/host_screen.hpp"
#include "platform/services/local_leaderboard.hpp"
#include "platform/services/service_clients.hpp"

namespace platform {

class DesktopBannerClient : public BannerAdClient {
public:
    DesktopBannerClient(Log& log, HostScreen& screen) : log_(log), screen_(screen) {}
    std::unique_ptr<BannerView> create(std::string_view adUnitId, BannerSize size, BannerPosition position) override;
    void frame(Engine& engine, InputFrame& input, std::vector<Completion>& due) override;

    // The strip's viewport on the current screen (what the banner covers when shown).
    static Rect stripViewport(const Engine& engine, BannerPosition position);
    static constexpr const char* kSlot = "banner";

private:
    friend class DesktopBannerView;
    Log& log_;
    HostScreen& screen_;
    std::vector<Completion> queued_;
    // The one banner view shown (the game keeps one), with what is drawn now.
    class DesktopBannerView* view_ = nullptr;
    std::string drawn_;
};

class DesktopGameServices : public GameServicesClient {
public:
    DesktopGameServices(Log& log, HostScreen& screen, std::unique_ptr<LocalLeaderboard> board);

    void setDebugLogging(bool on) override { debug_ = on; }
    void activate() override;
    void signIn(std::function<void(bool)> done) override;
    void reportScore(std::int64_t score, std::string_view leaderboardId, std::function<void(bool)> done) override;
    void showLeaderboard(std::string_view leaderboardId) override;
    void frame(Engine& engine, InputFrame& input, std::vector<Completion>& due) override;

    bool boardShown() const { return shownBoard_.has_value(); }
    static constexpr const char* kSlot = "leaderboard";
    static constexpr int kRows = 10;
    // The clock for the entries' dates; tests set it.
    std::function<std::int64_t()> clock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    // One line under the board saying whose board it is; none when unset.
    std::function<std::string(Engine&)> boardNote;
    // The board's title in the player's language; "Best scores" without it.
    std::function<std::string(Engine&)> boardTitle;
    // Redraws a board shown, as when the line under it changed.
    void redraw() { drawn_ = false; }

private:
    void note(const std::string& line);
    Log& log_;
    HostScreen& screen_;
    std::unique_ptr<LocalLeaderboard> board_;
    std::vector<Completion> queued_;
    bool debug_ = false;
    std::optional<std::string> shownBoard_;
    bool drawn_ = false;
    std::optional<std::int64_t> reportedThisLaunch_;
    std::int64_t bestThisLaunch_ = 0;
};

}  // namespace platform
