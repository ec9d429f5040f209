/*
 * Gives the game a banner and a leaderboard on the desktop, drawn as panels through the shared
 * HostScreen. Calls from the game change state and queue their completions; the frame methods hand
 * those completions to the caller's list, then bring the screen in line with the state. Both
 * clients remember what they last drew and touch their slot only when that no longer holds. A
 * banner view and its client point at each other, so the client must outlive the view.
 */
#include "platform/hosts/desktop_services.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/engine/engine.hpp"
#include "platform/core/utf8.hpp"
#include "platform/hosts/host_panels.hpp"

namespace platform {

// --- banner ---------------------------------------------------------------------

class DesktopBannerView : public BannerView {
public:
    // The newest view becomes the one the client draws, replacing an older one that still exists.
    DesktopBannerView(DesktopBannerClient& client, BannerPosition position) : client_(client), position_(position) {
        client_.view_ = this;
    }
    ~DesktopBannerView() override {
        // A new view may be created before the old one is destroyed. The check keeps the old
        // view's destructor from unhooking its successor.
        if (client_.view_ == this) client_.view_ = nullptr;
    }
    void load(const BannerRequest& request) override {
        loaded_ = true;
        client_.log_.info("desktop banner: loaded" +
                          std::string(request.testDevices.empty() ? "" : " for a test device"));
        // The handler is copied into the queue now, so it has to be set before load; one set later
        // is not called for this load.
        if (events.loaded) client_.queued_.push_back(events.loaded);
    }
    void show() override { shown_ = true; }
    void hide() override { shown_ = false; }
    // Load and show may come in either order; the strip appears once both have happened.
    bool visible() const { return shown_ && loaded_; }
    BannerPosition position() const { return position_; }

private:
    DesktopBannerClient& client_;
    BannerPosition position_;
    bool loaded_ = false;
    bool shown_ = false;
};

std::unique_ptr<BannerView> DesktopBannerClient::create(std::string_view adUnitId, BannerSize, BannerPosition position) {
    log_.info("desktop banner: created for ad unit \"" + forLogLine(adUnitId, 128) + "\"");
    return std::make_unique<DesktopBannerView>(*this, position);
}

Rect DesktopBannerClient::stripViewport(const Engine& engine, BannerPosition position) {
    // A smart banner is 50 points high across the full width; a point here is
    // 1/360 of the width, as on a phone. A wide window's game keeps to a
    // column in its middle: so does the banner, as on a phone of that column's shape.
    const Rect column = engine.screen().contentColumn();
    const float h = static_cast<float>(engine.screen().height());
    const float w = static_cast<float>(engine.screen().width()) * column.w;
    // With a column 1080 pixels wide the strip is 50 * 1080 / 360 = 150 pixels, or about 0.078 of
    // a 1920 pixel height. Columns narrower than about 230 pixels get the 32 pixel minimum, and a
    // low window stops at a fifth of its height.
    const float pixels = std::max(32.0f, 50.0f * w / 360.0f);
    const float frac = std::clamp(pixels / h, 0.0f, 0.2f);
    // Viewport y runs upward from the bottom edge, so the top strip starts at 1 - frac.
    return position == BannerPosition::Bottom ? Rect{column.x, 0, column.w, frac}
                                              : Rect{column.x, 1 - frac, column.w, frac};
}

void DesktopBannerClient::frame(Engine& engine, InputFrame&, std::vector<Completion>& due) {
    due.insert(due.end(), queued_.begin(), queued_.end());
    queued_.clear();
    const bool visible = view_ && view_->visible();
    // An empty key stands for no banner. drawn_ starts empty too, so a banner that was never
    // visible causes no hide call.
    std::string key;
    if (visible)
        key = std::to_string(engine.screen().width()) + "x" + std::to_string(engine.screen().height()) +
              (view_->position() == BannerPosition::Bottom ? "b" : "t") + screen_.wordsKey(engine);
    if (key == drawn_) return;
    drawn_ = key;
    if (visible)
        screen_.show(engine, kSlot, panels::bannerStrip(engine, stripViewport(engine, view_->position()), screen_.wordsFor(engine)));
    else
        screen_.hide(engine, kSlot);
}

// --- game services ----------------------------------------------------------------

DesktopGameServices::DesktopGameServices(Log& log, HostScreen& screen, std::unique_ptr<LocalLeaderboard> board)
    : log_(log), screen_(screen), board_(std::move(board)) {}

void DesktopGameServices::note(const std::string& line) {
    if (debug_) log_.info("game services: " + line);
}

void DesktopGameServices::activate() { note("the local leaderboard is the active social service"); }

void DesktopGameServices::signIn(std::function<void(bool)> done) {
    // Signing in succeeds exactly when there is a board store. The answer is fixed here, though
    // done hears it only after frame has handed the completion over.
    const bool ok = board_ != nullptr;
    note(ok ? "signed in on this machine" : "sign-in failed: the leaderboard store is not open");
    if (done) queued_.push_back([done, ok] { done(ok); });
}

void DesktopGameServices::reportScore(std::int64_t score, std::string_view leaderboardId, std::function<void(bool)> done) {
    std::optional<LocalLeaderboard::Reported> r;
    // r stays empty when there is no store or the store returned nothing; done then gets false. A
    // score already on the board still counts as success.
    if (board_) r = board_->report(leaderboardId, score, clock());
    // The highlight is the best of this launch's new entries.
    if (r && r->added && (!reportedThisLaunch_ || score > bestThisLaunch_)) {
        // For new entries of 50, 80 and 60 in one launch, the id kept is that of the 80. A score
        // that was not added leaves the highlight where it was.
        reportedThisLaunch_ = r->id;
        bestThisLaunch_ = score;
    }
    note("score " + std::to_string(score) + (!r ? " not kept" : r->added ? " kept" : " already on the board"));
    const bool ok = r.has_value();
    if (done) queued_.push_back([done, ok] { done(ok); });
}

void DesktopGameServices::showLeaderboard(std::string_view leaderboardId) {
    // Without a store no board opens, and input stays with the game.
    if (!board_) return;
    shownBoard_ = std::string(leaderboardId);
    drawn_ = false;
}

void DesktopGameServices::frame(Engine& engine, InputFrame& input, std::vector<Completion>& due) {
    due.insert(due.end(), queued_.begin(), queued_.end());
    queued_.clear();
    // Stands before the return below so that pending entries are retried whether or not a board is
    // on screen.
    if (board_ && board_->pending()) board_->retryPending();
    if (!shownBoard_) return;
    // The board is a screen of its own over the game: it takes the pointer and the back key.
    const bool back = std::erase(input.keysDown, std::string("Escape")) > 0;
    const bool closeTapped = input.pointerPressed && input.pointerPosition &&
                             panels::hitsClose(engine, HostScreen::toView(engine, Rect{}, *input.pointerPosition));
    // Cleared before the close is acted on, so the tap that closes the board does not reach the
    // game as well.
    input.pointerPressed = input.pointerReleased = false;
    input.touches.clear();
    if (back || closeTapped) {
        shownBoard_.reset();
        screen_.hide(engine, kSlot);
        return;
    }
    // The rows are read from the store only when a redraw is due, so a change while the board is
    // up shows after redraw or another showLeaderboard.
    if (drawn_) return;
    drawn_ = true;
    std::vector<panels::BoardRow> rows;
    int rank = 0;
    for (const LeaderboardEntry& e : board_->best(*shownBoard_, kRows)) {
        char date[32] = "";
        const std::time_t t = static_cast<std::time_t>(e.at);
        std::tm tm{};
        // Dates are in UTC, so an entry's date does not shift with the machine's time zone; time 0
        // gives "01 Jan 1970". If the conversion fails the date stays empty and the row is still
        // listed.
        if (gmtime_r(&t, &tm)) std::strftime(date, sizeof date, "%d %b %Y", &tm);
        // Ranks count from 1 in the order the store returns the entries, so equal scores still get
        // different ranks.
        rows.push_back({++rank, date, e.score, reportedThisLaunch_ && e.id == *reportedThisLaunch_});
    }
    screen_.show(engine, kSlot, panels::leaderboard(engine, screen_.wordsFor(engine), boardTitle ? boardTitle(engine) : std::string("Best scores"), rows, boardNote ? boardNote(engine) : std::string()));
}

}  // namespace platform
