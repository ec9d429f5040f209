/*
 * Answers the HTTP API of a score board: it hands out seeded rounds, takes recorded rounds back as
 * score claims and serves top lists and single standings. A round request stores a token with its
 * seed, and a later score claim naming that token is held against that row, passed to the check
 * pool and, once accepted, written to the store. The constructor registers the handlers, after
 * which bind has to succeed before run. Handlers run on many threads at once, so the random
 * sources and the log have their own mutexes, and the cached top lists share topMutex_ with a
 * generation counter.
 */
#include "board/board_server.hpp"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>

#include "board/display_name.hpp"

namespace board {

using nlohmann::json;

namespace {

// Each refusal: its status and its word.
struct Refusal {
    int status;
    // The same word is the JSON reason and the name counted in the metrics.
    const char* word;
};
// No two entries share a status, so among these the status alone tells a client which one it got.
// The 503 answers for a busy pool or a failing database are built elsewhere.
constexpr Refusal kMalformed{400, "malformed"}, kToken{403, "token"}, kBoard{404, "board"}, kDiverged{406, "diverged"},
    kVersion{409, "version"}, kNoRound{412, "noround"}, kTooLarge{413, "toolarge"}, kTooLong{416, "toolong"},
    kScore{417, "score"}, kName{422, "name"}, kTiming{425, "timing"}, kRate{429, "rate"};

// The switch has no default, which lets a compiler with switch warnings on point out a verdict
// added later.
Refusal refusalOf(app::Verdict v) {
    switch (v) {
        case app::Verdict::Malformed: return kMalformed;
        case app::Verdict::Version: return kVersion;
        case app::Verdict::Diverged: return kDiverged;
        case app::Verdict::Score: return kScore;
        case app::Verdict::NoRound: return kNoRound;
        case app::Verdict::Timing: return kTiming;
        case app::Verdict::TooLong: return kTooLong;
        case app::Verdict::Accepted: break;
    }
    // Reached for Accepted or a value outside the enum. The score handler calls this only after
    // ruling out Accepted.
    return kMalformed;
}

// Wall-clock seconds since the epoch, because the values are stored with rounds and scores and
// isoDate turns them into calendar dates. A steady clock could not serve for that.
std::int64_t now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Gives UTC, so 0 becomes 1970-01-01T00:00:00Z. gmtime_r fills a local struct where gmtime would
// share one between handler threads. If the conversion fails, the result is an empty string.
std::string isoDate(std::int64_t at) {
    const std::time_t t = static_cast<std::time_t>(at);
    std::tm tm{};
    char buf[32] = "";
    if (gmtime_r(&t, &tm)) std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

bool installId(const std::string& s) {
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    return s.size() >= 8 && s.size() <= 64 &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
}

// Matches the length newToken produces: four draws of eight hex digits.
bool tokenText(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Enough of an install id to follow one in the log, never the whole of it.
std::string shortId(const std::string& id) { return id.substr(0, 6) + "…"; }

// Four 32-bit draws make 128 bits, written as 32 hex digits. The lock is there because all handler
// threads share the one device.
std::string newToken() {
    static std::mutex m;
    static std::random_device device;
    std::lock_guard lock(m);
    static const char* hex = "0123456789abcdef";
    std::string t;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t v = device();
        // Digits come out lowest four bits first, so a draw of 0x1A is written as "a1000000". The
        // order carries no meaning, as the token is never turned back into a number.
        for (int k = 0; k < 8; ++k, v >>= 4) t += hex[v & 15];
    }
    return t;
}

std::uint32_t newSeed() {
    static std::mutex m;
    static std::random_device device;
    std::lock_guard lock(m);
    // Keeps the low 30 bits, so a seed lies between 0 and 1073741823 and also fits a signed 32-bit
    // int.
    return device() & 0x3FFFFFFFu;
}

void answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// The lock keeps lines from different handler threads from mixing.
void logLine(const std::string& line) {
    static std::mutex m;
    std::lock_guard lock(m);
    std::cerr << "zorvel-board: " << line << '\n';
}

}  // namespace

BoardServer::BoardServer(ServerOptions options, std::unique_ptr<BoardStore> store, std::unique_ptr<CheckPool> pool)
    : options_(std::move(options)),
      store_(std::move(store)),
      pool_(std::move(pool)),
      perInstall_(options_.installPerMinute),
      perAddress_(options_.addressPerMinute),
      http_(std::make_unique<httplib::Server>()) {
    // Submissions in flight are bounded by the pool; the readers' threads come on top.
    const int threads = pool_->workers() * 3 + options_.readers;
    // With 4 workers and 8 readers this makes 20 threads. A thread handling a submission is held
    // while its check runs, so the readers' share keeps some for quick requests. The server takes
    // ownership of the returned pool and deletes it.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    http_->set_tcp_nodelay(true);
    // A larger body is turned away by httplib with a 413, which the error handler in routes
    // rewrites as "toolarge".
    http_->set_payload_max_length(ServerOptions::kMaxBody);
    routes();
}

BoardServer::~BoardServer() = default;

// Returns the port in use, or -1 on failure. Port 0 lets the system choose a free one, so the
// caller needs the result to know where the server listens.
int BoardServer::bind() {
    if (options_.port == 0) return http_->bind_to_any_port(options_.host);
    return http_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
}

// Blocks until stop is called from another thread, and needs an earlier successful bind.
bool BoardServer::run() { return http_->listen_after_bind(); }
void BoardServer::stop() { http_->stop(); }

// The handlers outlive this call, so they capture the helper lambdas below by value. A capture by
// reference would dangle by the first request.
void BoardServer::routes() {
    auto& s = *http_;
    const auto knownBoard = [this](const std::string& id) {
        return std::find(options_.boards.begin(), options_.boards.end(), id) != options_.boards.end();
    };
    // Counts the refusal as well as answering it. A retryAfter of 0 leaves the header out.
    auto refuse = [this](httplib::Response& res, Refusal r, int retryAfter = 0) {
        metrics_.submission(r.word);
        if (retryAfter > 0) res.set_header("Retry-After", std::to_string(retryAfter));
        answer(res, r.status, {{"accepted", false}, {"reason", r.word}});
    };
    // For requests that were not judged at all, as opposed to refused. It counts nothing itself,
    // so callers record their own metric first.
    auto unavailable = [this](httplib::Response& res, const char* word, int retryAfter) {
        res.set_header("Retry-After", std::to_string(retryAfter));
        answer(res, 503, {{"accepted", false}, {"reason", word}});
    };
    // The error text goes to the log only, while the client sees just the word "database".
    auto databaseDown = [this, unavailable](httplib::Response& res, const StoreError& e) {
        metrics_.databaseError();
        logLine(std::string("database: ") + e.what());
        unavailable(res, "database", 2);
    };

    // A page on the configured origin (the web build) may call every endpoint.
    s.set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (options_.allowOrigin.empty() || req.get_header_value("Origin") != options_.allowOrigin) return;
        res.set_header("Access-Control-Allow-Origin", options_.allowOrigin);
        // The answer's headers depend on the Origin sent, so a cache has to keep answers for
        // different origins apart.
        res.set_header("Vary", "Origin");
        // Without this, a script on the page could not read Retry-After across origins.
        res.set_header("Access-Control-Expose-Headers", "Retry-After");
    });
    // Answers the browser's preflight, which a cross-origin POST with a JSON content type
    // triggers. The allowed origin itself is added by the post-routing handler above.
    s.Options(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        res.status = 204;
        if (options_.allowOrigin.empty() || req.get_header_value("Origin") != options_.allowOrigin) return;
        res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
        res.set_header("Access-Control-Allow-Headers", "Content-Type");
        res.set_header("Access-Control-Max-Age", "600");
    });
    s.set_error_handler([this](const httplib::Request&, httplib::Response& res) {
        // No handler answers 413 itself, so this one comes from the body size limit and is counted
        // here.
        if (res.status == 413) {
            metrics_.submission(kTooLarge.word);
            answer(res, 413, {{"accepted", false}, {"reason", kTooLarge.word}});
        } else if (res.body.empty()) {
            // httplib also calls this handler for error statuses set by the routes. The test for
            // an empty body keeps their JSON from being overwritten.
            answer(res, res.status, {{"error", res.status}});
        }
    });

    s.Get("/healthz", [this](const httplib::Request&, httplib::Response& res) {
        const bool ok = store_->healthy();
        answer(res, ok ? 200 : 503, {{"ok", ok}});
    });
    s.Get("/metrics", [this](const httplib::Request&, httplib::Response& res) {
        // Sampled on each scrape, since otherwise the gauge would only move when a score is
        // submitted.
        metrics_.setQueueDepth(pool_->depth());
        res.set_content(metrics_.text(), "text/plain; version=0.0.4");
    });

    s.Post("/v1/rounds", [=, this](const httplib::Request& req, httplib::Response& res) {
        // A non-zero result is the wait passed on as Retry-After, and zero lets the request
        // through.
        if (int wait = perAddress_.admit(req.remote_addr)) return refuse(res, kRate, wait);
        json body = json::parse(req.body, nullptr, false);
        // The order of the tests matters: parsing without exceptions yields a discarded value, and
        // get<std::string> would throw on another type.
        if (body.is_discarded() || !body.is_object() || !body.contains("board") || !body["board"].is_string() ||
            !body.contains("install") || !body["install"].is_string() || !installId(body["install"].get<std::string>()))
            return answer(res, kMalformed.status, {{"reason", kMalformed.word}});
        const std::string boardId = body["board"], install = body["install"];
        if (!knownBoard(boardId)) return answer(res, kBoard.status, {{"reason", kBoard.word}});
        RoundRow r{boardId, install, newSeed(), now(), false};
        const std::string token = newToken();
        try {
            // Stored before the answer goes out, so a client is not given a token whose row failed
            // to be written.
            store_->addRound(token, r);
        } catch (const StoreError& e) {
            return databaseDown(res, e);
        }
        answer(res, 200, {{"round", token}, {"seed", r.seed}});
    });

    s.Post("/v1/scores", [=, this](const httplib::Request& req, httplib::Response& res) {
        if (int wait = perAddress_.admit(req.remote_addr)) return refuse(res, kRate, wait);
        json body = json::parse(req.body, nullptr, false);
        // Returns a pointer into body instead of copying, which spares a copy of the recording.
        // The pointers are valid only while body lives unchanged. A missing key and a value that
        // is not a string both give null.
        auto text = [&](const char* key) -> const std::string* {
            return body.is_object() && body.contains(key) && body[key].is_string() ? body[key].get_ptr<const std::string*>()
                                                                                   : nullptr;
        };
        const std::string *boardId = text("board"), *name = text("name"), *install = text("install"),
                          *recording = text("recording"), *token = text("round");
        // Read as 64 bits first, so the range test comes before any narrowing. What passes is 0 to
        // 1073741823, which makes the later get<int> exact.
        const bool scoreOk = body.is_object() && body.contains("score") && body["score"].is_number_integer() &&
                             body["score"].get<std::int64_t>() >= 0 && body["score"].get<std::int64_t>() < (1 << 30);
        // A missing or null round passes here and is treated as a claim without a token. A round
        // that is present but not 32 hex digits, such as the number 5, is malformed and not taken
        // as absent.
        if (body.is_discarded() || !boardId || !name || !install || !recording || !scoreOk || !installId(*install) ||
            (body.contains("round") && !body["round"].is_null() && (!token || !tokenText(*token))))
            return refuse(res, kMalformed);
        if (!knownBoard(*boardId)) return refuse(res, kBoard);
        const auto shownName = displayName(*name);
        if (!shownName) return refuse(res, kName);
        // Comes after the format, board and name tests, so a claim failing those does not use up
        // the install's allowance.
        if (int wait = perInstall_.admit(*install)) return refuse(res, kRate, wait);
        const int claimed = body["score"].get<int>();

        app::CheckLimits limits;
        limits.maxGameSeconds = options_.maxRoundSeconds;
        std::optional<RoundRow> round;
        try {
            if (token) round = store_->findRound(*token);
        } catch (const StoreError& e) {
            return databaseDown(res, e);
        }
        if (token) {
            // The token must be known, unused, issued for this board and install, and no older
            // than kTokenSeconds. Each failure gets the same word, so the answer does not tell
            // which one it was.
            if (!round || round->used || round->board != *boardId || round->install != *install ||
                now() - round->issuedAt > ServerOptions::kTokenSeconds)
                return refuse(res, kToken);
            // Gives the checker the real time that has passed since the round was issued. A claim
            // without a token leaves the field at its default.
            limits.realSeconds = static_cast<double>(now() - round->issuedAt);
        } else if (!options_.openSeeds) {
            return refuse(res, kToken);
        }
        // The round must be the one its token seeded.
        if (round) {
            const auto at = recording->find("\nseed ");
            // The line breaks on both sides make the whole line count: for seed 12 the text
            // "\nseed 123\n" does not match "\nseed 12\n".
            const std::string expect = "\nseed " + std::to_string(round->seed) + "\n";
            if (at == std::string::npos || recording->compare(at, expect.size(), expect) != 0) return refuse(res, kToken);
        }

        // The extra one is this request, about to enter the pool.
        metrics_.setQueueDepth(pool_->depth() + 1);
        const auto checked = pool_->check(*recording, claimed, limits);
        metrics_.setQueueDepth(pool_->depth());
        // An empty result means the round was not checked, not that it failed, so the client is
        // told to try again in a second.
        if (!checked) {
            metrics_.submission("busy");
            return unavailable(res, "busy", 1);
        }
        metrics_.checkSeconds(checked->seconds);
        if (checked->verdict != app::Verdict::Accepted) {
            logLine(std::string("refused ") + app::verdictWord(checked->verdict) + " board=" + *boardId +
                    " install=" + shortId(*install) + " claimed=" + std::to_string(claimed));
            return refuse(res, refusalOf(checked->verdict));
        }
        std::optional<Standing> standing;
        try {
            standing = store_->accept({*boardId, *install, *shownName, token ? *token : "", claimed, now()});
        } catch (const StoreError& e) {
            return databaseDown(res, e);
        }
        // The token was looked up before the check, and another request with the same token may
        // have come through meanwhile. An empty standing is therefore answered as a token refusal
        // too.
        if (!standing) return refuse(res, kToken);
        {
            // Clearing and counting up happen under one lock, so a top request sees both or
            // neither. Lists of every board are dropped, not just this one's.
            std::lock_guard lock(topMutex_);
            topCache_.clear();
            ++topGeneration_;
        }
        metrics_.submission("accepted");
        logLine("accepted board=" + *boardId + " install=" + shortId(*install) + " score=" + std::to_string(claimed) +
                " rank=" + std::to_string(standing->rank));
        answer(res, 200, {{"accepted", true}, {"rank", standing->rank}, {"best", standing->best}});
    });

    s.Get(R"(/v1/boards/([^/]+)/top)", [=, this](const httplib::Request& req, httplib::Response& res) {
        const std::string boardId = req.matches[1];
        if (!knownBoard(boardId)) return answer(res, kBoard.status, {{"reason", kBoard.word}});
        int limit = 10;
        if (req.has_param("limit")) {
            const std::string v = req.get_param_value("limit");
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            // A leftover character, as in "10x", leaves *end non-zero. A number too big for long
            // comes back as the largest or smallest long and fails the range test.
            if (v.empty() || *end || n < 1 || n > 100) return answer(res, kMalformed.status, {{"reason", kMalformed.word}});
            limit = static_cast<int>(n);
        }
        // Only configured boards and limits 1 to 100 get this far, so the cache holds at most 100
        // entries per board.
        const std::string key = boardId + '/' + std::to_string(limit);
        // This local hides the now() function within the handler. A steady clock keeps the
        // one-second age right when the system time is changed.
        const auto now = std::chrono::steady_clock::now();
        std::uint64_t generation = 0;
        {
            std::lock_guard lock(topMutex_);
            // Has to be read before the store is queried, or a score accepted during the query
            // would go unnoticed.
            generation = topGeneration_;
            auto it = topCache_.find(key);
            if (it != topCache_.end() && now - it->second.at < std::chrono::seconds(1)) {
                res.set_content(it->second.body, "application/json");
                return;
            }
        }
        try {
            json rows = json::array();
            // The query runs without topMutex_, so a slow one does not hold up cached answers or
            // submissions. Several requests that miss at once each run their own.
            for (const TopRow& r : store_->top(boardId, limit))
                rows.push_back({{"rank", r.rank}, {"name", r.name}, {"score", r.score}, {"date", isoDate(r.at)}});
            const std::string body = json{{"board", boardId}, {"top", rows}}.dump();
            {
                std::lock_guard lock(topMutex_);
                // If the generation was 7 before the query and an accepted score has made it 8,
                // the rows may be out of date. They are still sent, but not cached.
                if (generation == topGeneration_) topCache_[key] = {body, now};
            }
            res.set_content(body, "application/json");
        } catch (const StoreError& e) {
            databaseDown(res, e);
        }
    });

    s.Get(R"(/v1/boards/([^/]+)/installs/([^/]+))", [=, this](const httplib::Request& req, httplib::Response& res) {
        const std::string boardId = req.matches[1], install = req.matches[2];
        if (!knownBoard(boardId)) return answer(res, kBoard.status, {{"reason", kBoard.word}});
        if (!installId(install)) return answer(res, kMalformed.status, {{"reason", kMalformed.word}});
        try {
            const auto st = store_->standing(boardId, install);
            // Shares status 404 with an unknown board, so the reason word is what tells the two
            // apart.
            if (!st) return answer(res, 404, {{"reason", "install"}});
            answer(res, 200, {{"board", boardId}, {"best", st->best}, {"rank", st->rank}});
        } catch (const StoreError& e) {
            databaseDown(res, e);
        }
    });
}

}  // namespace board
