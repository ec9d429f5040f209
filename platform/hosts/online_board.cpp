/*
 * Connects the desktop game to an online score board over HTTP while the local board keeps working
 * beside it. The game thread posts jobs to a queue, one network thread works through them and
 * leaves results in a second queue, and frame() applies those on the game thread; mutex_ guards
 * both queues and the stop flag. The first frame() reads the install id, starts the thread and
 * requeues unanswered scores. A token fetched ahead gives takeSeed its seed, and a score reported
 * later is sent with that round's recording.
 */
#include "platform/hosts/online_board.hpp"

#include <httplib.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "platform/engine/engine.hpp"
#include "platform/core/product.hpp"
#include "platform/core/utf8.hpp"

namespace platform {

using nlohmann::json;

namespace {

constexpr auto kTokenLife = std::chrono::hours(23);  // the board keeps one a day

// Gives 32 hex digits, eight from each random value, lowest digit first.
std::string randomInstallId() {
    std::random_device device;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t v = device();
        for (int k = 0; k < 8; ++k, v >>= 4) id += hex[v & 15];
    }
    return id;
}


}  // namespace

OnlineGameServices::OnlineGameServices(Log& log, HostScreen& screen, std::unique_ptr<DesktopGameServices> local,
                                       OnlineBoardSettings settings)
    : log_(log), screen_(screen), local_(std::move(local)), settings_(std::move(settings)) {}

// A request under way is waited out, so closing can take as long as its timeouts allow. Jobs still
// queued are dropped; unanswered scores are in the store and go out at the next launch.
OnlineGameServices::~OnlineGameServices() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void OnlineGameServices::post(Job j) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(j));
    }
    wake_.notify_all();
}

void OnlineGameServices::run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        const auto now = std::chrono::steady_clock::now();
        // A failed job holds back the whole queue until retryAt_; a post wakes the thread early,
        // but this test sends it back to waiting.
        if (jobs_.empty() || now < retryAt_) {
            if (jobs_.empty())
                wake_.wait(lock);
            else
                wake_.wait_until(lock, retryAt_);
            continue;
        }
        Job j = std::move(jobs_.front());
        jobs_.pop_front();
        // perform takes mutex_ itself to deliver, so the lock has to be released here; it also
        // lets the game thread post during a slow request.
        lock.unlock();
        const bool done = perform(j);
        lock.lock();
        if (done) {
            failures_ = 0;
            continue;
        }
        // The board is down or busy: the job waits, with a longer pause each time (up to a minute).
        if (j.kind != Job::Board) jobs_.push_front(std::move(j));
        // The pauses are 1, 2, 4, 8, 16 and then 32 seconds: the sixth failure gives 64 / 2, and
        // the cap keeps it there. A board request is not put back, but its failure still lengthens
        // the pause.
        failures_ = std::min(failures_ + 1, 6);
        retryAt_ = std::chrono::steady_clock::now() + std::chrono::seconds(1 << failures_) / 2;
    }
}

// Turns an exception into an Unreachable result, since one escaping the network thread would end
// the program. A board row whose rank is text, for example, throws in value().
bool OnlineGameServices::perform(const Job& j) {
    try {
        return performOnce(j);
    } catch (const std::exception& ex) {
        // An answer of the wrong shape: counted as no answer.
        std::lock_guard lock(mutex_);
        Result r;
        r.kind = Result::Unreachable;
        results_.push_back(std::move(r));
        return false;
    }
}

bool OnlineGameServices::performOnce(const Job& j) {
    httplib::Client c(settings_.url);
    c.set_connection_timeout(2, 0);
    c.set_read_timeout(60, 0);
    c.set_write_timeout(10, 0);
    c.set_tcp_nodelay(true);
    Result r;
    auto deliver = [&] {
        std::lock_guard lock(mutex_);
        results_.push_back(std::move(r));
    };
    auto unreachable = [&] {
        r = {};
        r.kind = Result::Unreachable;
        deliver();
        return false;
    };
    switch (j.kind) {
        case Job::Connect: {
            auto res = c.Get("/healthz");
            if (!res || res->status != 200) return unreachable();
            r.kind = Result::Connected;
            deliver();
            return true;
        }
        case Job::Token: {
            auto res = c.Post("/v1/rounds", json{{"board", settings_.board}, {"install", install_}}.dump(), "application/json");
            if (!res || res->status == 429 || res->status >= 500) return unreachable();
            json body = json::parse(res->body, nullptr, false);
            // A refusal counts as done, without a result: only no answer, 429 or a 5xx is worth
            // repeating. Malformed JSON parses to a discarded value, which fails contains() and
            // ends here too.
            if (res->status != 200 || !body.contains("round") || !body["round"].is_string() || !body.contains("seed") ||
                !body["seed"].is_number_unsigned())
                return true;  // refused: play on without a token
            r.kind = Result::Token;
            r.token = body["round"];
            r.seed = body["seed"].get<std::uint32_t>();
            deliver();
            return true;
        }
        case Job::Send: {
            auto res = c.Post("/v1/scores", j.body, "application/json");
            if (!res || res->status == 429 || res->status >= 500) return unreachable();
            json body = json::parse(res->body, nullptr, false);
            // Whatever the status, an answer that gets this far settles the submission: a 400
            // without a reason is reported as refused, with 400 as the reason.
            r.kind = Result::Answered;
            r.key = j.key;
            r.accepted = res->status == 200 && body.is_object() && body.value("accepted", false);
            r.rank = body.is_object() && body.contains("rank") && body["rank"].is_number_integer() ? body["rank"].get<int>() : 0;
            r.reason = body.is_object() && body.contains("reason") && body["reason"].is_string()
                           ? forLogLine(body["reason"].get<std::string>(), 32)
                           : std::to_string(res->status);
            deliver();
            return true;
        }
        case Job::Board: {
            auto top = c.Get("/v1/boards/" + settings_.board + "/top?limit=10");
            if (!top || top->status != 200) return unreachable();
            json body = json::parse(top->body, nullptr, false);
            if (!body.is_object() || !body.contains("top") || !body["top"].is_array()) return unreachable();
            r.kind = Result::Board;
            for (const json& row : body["top"]) {
                if (!row.is_object() || !row.contains("name") || !row["name"].is_string()) continue;
                panels::BoardRow b;
                b.rank = row.value("rank", 0);
                // The cut counts bytes and may split a character, so the repair has to follow it.
                b.player = repairUtf8(row["name"].get<std::string>().substr(0, 96));
                b.score = row.value("score", 0LL);
                r.rows.push_back(b);
                if (r.rows.size() == 10) break;
            }
            // The player's rank is a second request. If it fails, the rows are delivered anyway,
            // with ownRank and ownBest empty.
            auto mine = c.Get("/v1/boards/" + settings_.board + "/installs/" + install_);
            if (mine && mine->status == 200) {
                json m = json::parse(mine->body, nullptr, false);
                if (m.is_object() && m.contains("rank") && m["rank"].is_number_integer()) r.ownRank = m["rank"].get<int>();
                if (m.is_object() && m.contains("best") && m["best"].is_number_integer()) r.ownBest = m["best"].get<long long>();
            }
            deliver();
            return true;
        }
    }
    return true;
}

const std::string& OnlineGameServices::pendingPrefix() {
    static const std::string prefix = productName("BoardPending.");
    return prefix;
}

const std::string& OnlineGameServices::installKey() {
    static const std::string key = productName("BoardInstall");
    return key;
}

void OnlineGameServices::startUp(Engine& e) {
    started_ = true;
    SettingsStore& store = e.store();
    install_ = store.getText(installKey());
    // An id shorter than 8 characters, such as an empty one, is replaced and stored, so later
    // launches go by the same install.
    if (install_.size() < 8) {
        install_ = randomInstallId();
        store.setText(installKey(), install_);
    }
    // install_ must be final before the thread starts, since the thread reads it without the lock.
    thread_ = std::thread([this] { run(); });
    post({Job::Connect, "", ""});
    post({Job::Token, "", ""});
    // What an earlier launch left unanswered goes out again.
    for (auto& [key, value] : store.entries())
        if (key.rfind(pendingPrefix(), 0) == 0 && std::holds_alternative<std::string>(value)) {
            post({Job::Send, key, std::get<std::string>(value)});
            ++pendingCount_;
        }
    if (pendingCount_) log_.info("online board: " + std::to_string(pendingCount_) + " score(s) from before wait to be sent");
}

// Dropping the previous round's token first keeps a round that gets no new one from being
// submitted under it.
std::optional<std::uint32_t> OnlineGameServices::takeSeed() {
    roundToken_.reset();
    if (!waitingToken_ || std::chrono::steady_clock::now() - tokenAt_ > kTokenLife) return std::nullopt;
    roundToken_ = std::exchange(waitingToken_, std::nullopt);
    // The next round's token, fetched while this one is flown.
    post({Job::Token, "", ""});
    return roundToken_->second;
}

void OnlineGameServices::reportScore(std::int64_t score, std::string_view leaderboardId, std::function<void(bool)> done) {
    local_->reportScore(score, leaderboardId, std::move(done));
    // The round's last frame is not recorded yet: the submission is made at the next frame.
    reports_.push_back(score);
}

void OnlineGameServices::queueSubmission(Engine& e, std::int64_t score) {
    const std::optional<Recording> round = currentRound ? currentRound() : std::nullopt;
    if (!round || !round->beginsAtLoad()) {
        log_.info("online board: score " + std::to_string(score) + " has no round recording and is kept on this computer only");
        return;
    }
    std::ostringstream text;
    round->write(text);
    json body{{"board", settings_.board}, {"name", settings_.name}, {"install", install_},
              {"recording", text.str()}, {"score", score}};
    // The token goes along only when the recording ran on its seed; otherwise the score is sent
    // without one.
    if (roundToken_ && roundToken_->second == round->seed) body["round"] = roundToken_->first;
    SettingsStore& store = e.store();
    // The oldest (lowest) waiting best gives way when too many wait.
    std::vector<std::string> waiting;
    for (auto& [key, value] : store.entries())
        if (key.rfind(pendingPrefix(), 0) == 0) waiting.push_back(key);
    if (waiting.size() >= kMostWaiting) store.remove(waiting.front());
    int n = 0;
    std::string key;
    do key = pendingPrefix() + std::to_string(++n);
    while (store.has(key));
    // Stored before it is posted, so a crash in between leaves it for the next launch to send.
    store.setText(key, body.dump());
    // With 5 waiting the count becomes 6; with 20, one was removed and it stays 20: min(20, 19) +
    // 1.
    pendingCount_ = std::min(waiting.size(), kMostWaiting - 1) + 1;
    post({Job::Send, key, body.dump()});
}

void OnlineGameServices::apply(Engine& e, Result& r) {
    switch (r.kind) {
        case Result::Connected:
            if (!reachable_) log_.info("online board: connected");
            reachable_ = true;
            break;
        case Result::Unreachable:
            if (reachable_) log_.info("online board: cannot be reached; scores wait and are sent when it answers");
            reachable_ = false;
            // Any failed job gets here, not just the board request. Rows that have already arrived
            // stay on screen.
            if (onlineShown_ && rows_.empty()) {
                // The board screen asked and got no answer: the local one stands in.
                onlineShown_ = false;
                local_->showLeaderboard(settings_.board);
            }
            break;
        case Result::Token:
            reachable_ = true;
            waitingToken_ = std::make_pair(r.token, r.seed);
            tokenAt_ = std::chrono::steady_clock::now();
            break;
        case Result::Answered:
            reachable_ = true;
            // Accepted or refused, the answer is final: the entry goes, and the next launch does
            // not send it again.
            if (e.store().has(r.key)) {
                e.store().remove(r.key);
                pendingCount_ = pendingCount_ ? pendingCount_ - 1 : 0;
            }
            log_.info(r.accepted ? "online board: score accepted, rank " + std::to_string(r.rank)
                                 : "online board: score refused (" + r.reason + ")");
            break;
        case Result::Board:
            reachable_ = true;
            rows_ = std::move(r.rows);
            ownRank_ = r.ownRank;
            ownRowShown_ = markOwnRow(rows_, r.ownRank, r.ownBest);
            // Makes drawOnline draw again, now with the rows; the panel first went up without
            // them.
            onlineDrawn_ = false;
            break;
    }
}

void OnlineGameServices::showLeaderboard(std::string_view leaderboardId) {
    if (!started_ || !reachable_) {
        local_->showLeaderboard(leaderboardId);
        return;
    }
    onlineShown_ = true;
    onlineDrawn_ = false;
    rows_.clear();
    ownRowShown_ = false;
    post({Job::Board, "", ""});
}

void OnlineGameServices::drawOnline(Engine& e, InputFrame& input) {
    const bool back = std::erase(input.keysDown, std::string("Escape")) > 0;
    const bool closeTapped = input.pointerPressed && input.pointerPosition &&
                             panels::hitsClose(e, HostScreen::toView(e, Rect{}, *input.pointerPosition));
    // Cleared after the close test, which reads the press, and before the return, so that the
    // closing tap is not passed on to the local board either.
    input.pointerPressed = input.pointerReleased = false;
    input.touches.clear();
    if (back || closeTapped) {
        onlineShown_ = false;
        screen_.hide(e, DesktopGameServices::kSlot);
        return;
    }
    if (onlineDrawn_) return;
    onlineDrawn_ = true;
    auto say = [&](BoardText t, const char* fallback) { return text ? text(e, t) : std::string(fallback); };
    const std::string note = ownRank_ ? say(BoardText::YourRank, "Your rank") + ": " + std::to_string(*ownRank_)
                                      : say(BoardText::NotRanked, "Not on the board yet");
    screen_.show(e, DesktopGameServices::kSlot,
                 panels::leaderboard(e, screen_.wordsFor(e), say(BoardText::Title, "Best scores"), rows_, note, ownRank_ && !ownRowShown_));
}

// Rank and score both have to match: given rank 3 and best 1200, a row at rank 3 with 1350 stays
// unmarked, and the result is false.
bool OnlineGameServices::markOwnRow(std::vector<panels::BoardRow>& rows, std::optional<int> ownRank, std::optional<long long> ownBest) {
    bool marked = false;
    for (panels::BoardRow& row : rows) {
        // One row at most: a board that repeats a rank marks only the first.
        row.own = !marked && ownRank && ownBest && row.rank == *ownRank && row.score == *ownBest;
        marked = marked || row.own;
    }
    return marked;
}

void OnlineGameServices::frame(Engine& engine, InputFrame& input, std::vector<Completion>& due) {
    if (!started_) startUp(engine);
    std::deque<Result> results;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short; results are applied without it, so the network thread is
        // not held up by store or screen work.
        results.swap(results_);
    }
    for (Result& r : results) apply(engine, r);
    // A score reported before this turn may come from this very frame's physics step, whose
    // frame the recording has not finished: it is sent at the next turn.
    for (std::int64_t score : std::exchange(readyReports_, {})) queueSubmission(engine, score);
    // A score reported in frame 10's physics step moves to readyReports_ in frame 11 and is
    // submitted in frame 12.
    readyReports_ = std::exchange(reports_, {});
    if (onlineShown_) drawOnline(engine, input);
    // The local board comes last and sees only the input the online screen has left.
    local_->frame(engine, input, due);
}

}  // namespace platform
