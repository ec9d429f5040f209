/*
 * Stands in for the phone's host activity: a call from the game is looked up in the config's
 * method table and becomes a log line, a full-screen ad, an opened page or a closed ad. Calls are
 * taken between frames and have no engine at hand, so they only queue callbacks and raise flags.
 * The once-a-frame turn then does what needs the engine: it pauses or resumes the game, runs the
 * countdown, claims input, draws, and hands the queue over. A pause falls in the turn after the ad
 * was asked for, and a resume one turn after the closing callbacks went out.
 */
#include "platform/hosts/desktop_host.hpp"

#include <cmath>
#include <utility>
#include <numbers>

#include "platform/engine/engine.hpp"
#include "platform/input/pad_keys.hpp"
#include "platform/services/browser.hpp"
#include "platform/hosts/host_panels.hpp"

namespace platform {

DesktopHost::DesktopHost(DesktopHostConfig config, Log& log, HostScreen& screen)
    : config_(std::move(config)), log_(log), screen_(screen) {}

// Addresses each callback to the bridge object and leaves it in queued_. Nothing reaches the game
// from here: frame moves the queue out at its end, in the order of these calls.
void DesktopHost::answer(const std::vector<DesktopHostAnswer>& answers) {
    for (const DesktopHostAnswer& a : answers) queued_.push_back({config_.bridgeObject, a.callback, a.argument});
}

void DesktopHost::handle(const HostCall& call) {
    const std::string& m = call.method;
    auto it = config_.methods.find(m);
    if (it == config_.methods.end()) throw HostCallError("the desktop host has no method \"" + m + "\"");
    const DesktopHostMethod& what = it->second;
    using Shows = DesktopHostMethod::Shows;
    switch (what.shows) {
        case Shows::Nothing:
            if (!what.note.empty()) log_.info("desktop host: " + what.note);
            return;
        case Shows::Interstitial:
        case Shows::Video:
            // Returning before the queue and up_ are touched keeps the first ad's state whole: the
            // second call gets no callbacks at all, neither shown nor closed.
            if (fullScreen_ != FullScreen::None) {
                log_.info("desktop host: \"" + m + "\" while a full-screen ad is up: ignored");
                return;
            }
            answer(what.shown);
            pauseDue_ = true;
            // close reads the watched and closed answers through this pointer, so the table entry
            // must stay in place until the ad is gone.
            up_ = &what;
            fullScreen_ = what.shows == Shows::Interstitial ? FullScreen::Interstitial : FullScreen::Video;
            // There is no engine here to ask for the time, so the countdown starts from the time
            // of the last frame.
            if (fullScreen_ == FullScreen::Video) videoStart_ = now_;
            return;
        case Shows::Close:
            close(false);
            return;
        case Shows::Page:
            openPage(m, what);
            return;
    }
}

void DesktopHost::openPage(const std::string& method, const DesktopHostMethod& what) {
    auto it = config_.pages.find(method);
    // An entry with an empty address counts the same as no entry.
    if (it == config_.pages.end() || it->second.empty()) {
        log_.info("desktop host: no page is configured for \"" + method + "\"");
        return;
    }
    std::string why;
    // The scheme is checked before the address is handed to the opener, so nothing but an http or
    // https link gets that far.
    if (!isWebLink(it->second)) {
        log_.info("desktop host: the page for \"" + method + "\" is not an http or https address; not opened");
        return;
    }
    if (!config_.openPage) {
        log_.info("desktop host: no browser to open the page for \"" + method + "\"");
        return;
    }
    if (!config_.openPage(it->second, why)) {
        log_.info("desktop host: the page for \"" + method + "\" was not opened" + (why.empty() ? "" : ": " + why));
        return;
    }
    log_.info("desktop host: opened " + it->second);
    // Reached only when the opener returned true; the earlier returns leave the opened callbacks
    // unsent.
    answer(what.opened);
}

void DesktopHost::close(bool watched) {
    // The × and the back key can both ask for a close in one frame. The first call clears up_, so
    // the second stops here and the callbacks are queued once.
    if (fullScreen_ == FullScreen::None || !up_) return;
    if (watched) answer(up_->watched);
    answer(up_->closed);
    fullScreen_ = FullScreen::None;
    up_ = nullptr;
    closing_ = true;
}

void DesktopHost::frame(Engine& engine, InputFrame& input, std::vector<HostCallback>& out) {
    now_ = engine.time().realtimeSinceStartup();
    // Runs before the resume and the drawing. An ad opened and closed between two frames still
    // pauses here and resumes in the next turn, so the two calls stay paired.
    if (std::exchange(pauseDue_, false)) {
        engine.holdGame(Engine::Hold::Host, true);
        engine.pause(true);
    }
    if (std::exchange(resumeDue_, false)) {
        engine.holdGame(Engine::Hold::Host, false);
        engine.pause(false);
    }
    // With videoSeconds at 5, a video started at 10.0 ends in the first frame at 15.0 or later.
    // The close clears fullScreen_, so the block below is skipped and this frame's input stays
    // with the game.
    if (fullScreen_ == FullScreen::Video && now_ - videoStart_ >= config_.videoSeconds) close(true);
    if (fullScreen_ != FullScreen::None) {
        // The ad covers the game: the pointer is the ad's.
        if (input.pointerPressed && input.pointerPosition &&
            panels::hitsClose(engine, HostScreen::toView(engine, Rect{}, *input.pointerPosition)))
            close(false);
        // The back key, and a pad's A, B or Back (its one control is the ×).
        const auto backKey = [](const std::string& k) {
            if (k == "Escape") return true;
            for (int pad = 0; pad < kMaxPads; ++pad)
                for (const char* b : {"a", "b", "back"})
                    if (k == padKey(pad, b)) return true;
            return false;
        };
        // The keys are taken out of the list as well as counted, so the game does not act on the
        // press that closed the ad.
        if (std::erase_if(input.keysDown, backKey) > 0) close(false);
        // Done even when the ad has just been closed above, or the tap on the × would also land on
        // the game beneath it.
        input.pointerPressed = input.pointerReleased = false;
        input.touches.clear();
    }
    draw(engine);
    drawNotice(engine);
    // Comes after every close in this turn, so the closing callbacks leave in the same frame. The
    // resume waits for the next turn, by when they have been handed over.
    out.insert(out.end(), std::make_move_iterator(queued_.begin()), std::make_move_iterator(queued_.end()));
    queued_.clear();
    if (std::exchange(closing_, false)) resumeDue_ = true;
}

void DesktopHost::draw(Engine& engine) {
    if (fullScreen_ == FullScreen::None) {
        // An empty drawn_ means the slot holds nothing, so the panel is hidden once and not in
        // each idle frame.
        if (!drawn_.empty()) screen_.hide(engine, kFullSlot);
        drawn_.clear();
        return;
    }
    // Rounded up, so 3.2 seconds left reads 4 and the 0 appears only when the time is up.
    const int secondsLeft =
        fullScreen_ == FullScreen::Video
            ? static_cast<int>(std::ceil(std::max(0.0, config_.videoSeconds - (now_ - videoStart_))))
            : 0;
    const double progress =
        fullScreen_ == FullScreen::Video && config_.videoSeconds > 0
            ? std::clamp((now_ - videoStart_) / config_.videoSeconds, 0.0, 1.0)
            : 0.0;
    // The ring moves in 40 steps: smooth enough, and the panel is not rebuilt every frame.
    const int step = static_cast<int>(progress * 40);
    // The key gathers what the panel depends on; a new input to the panel must be added here or
    // its change will not show. Two seconds into a five-second video the step is 16 and the
    // seconds left are 3.
    const std::string key = screen_.wordsKey(engine) + std::to_string(static_cast<int>(fullScreen_)) + ":" + std::to_string(step) + ":" +
                            std::to_string(secondsLeft) + ":" + std::to_string(engine.screen().width()) + "x" +
                            std::to_string(engine.screen().height());
    if (key == drawn_) return;
    drawn_ = key;
    screen_.show(engine, kFullSlot,
                 fullScreen_ == FullScreen::Interstitial
                     ? panels::interstitial(engine, screen_.wordsFor(engine))
                     : panels::rewardedVideo(engine, static_cast<float>(step) / 40.0f, secondsLeft,
                                             screen_.wordsFor(engine)));
}

void DesktopHost::noticeShare(const std::string& picturePath, bool textCopied) {
    notice_ = Notice{picturePath, textCopied, -1};
    // The key in drawNotice holds neither the path nor the clipboard flag, so without this a
    // second share would leave the first one's text on screen.
    noticeDrawn_.clear();
}

void DesktopHost::drawNotice(Engine& engine) {
    // The clock starts at the first frame that sees the notice. Shown at 20.0, it goes in the
    // first frame at 24.0 or later.
    if (notice_ && notice_->since < 0) notice_->since = now_;
    if (notice_ && now_ - notice_->since >= kNoticeSeconds) notice_.reset();
    if (!notice_) {
        if (!noticeDrawn_.empty()) screen_.hide(engine, kNoticeSlot);
        noticeDrawn_.clear();
        return;
    }
    const std::string key = screen_.wordsKey(engine) + std::to_string(engine.screen().width()) + "x" +
                            std::to_string(engine.screen().height());
    if (key == noticeDrawn_) return;
    noticeDrawn_ = key;
    screen_.show(engine, kNoticeSlot,
                 panels::shareNotice(engine, screen_.wordsFor(engine), notice_->picturePath, notice_->textCopied));
}

}  // namespace platform
