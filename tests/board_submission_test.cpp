// The board server's answers to submissions: a round flown from the menu
// under its token is ranked; every kind of bad or forged submission is
// refused with its own status and word, and none of them is stored.

#include <gtest/gtest.h>

#include <atomic>

#include "board/display_name.hpp"
#include "tests/board_fixture.hpp"
#include "tests/postgres_server.hpp"

namespace {

using namespace board_test;

// The same tests against each database the board runs on.
class BoardSubmissions : public BoardDatabaseTest {};

// Parses the recording, lets `change` edit it and writes it out again, so an altered recording is
// still well formed and gets past parsing to the check its case is about. ASSERT macros cannot be
// used in a function that returns a value, so a text that does not parse fails the expectation and
// comes back unaltered.
std::string retouch(const std::string& text, const std::function<void(platform::Recording&)>& change) {
    std::istringstream in(text);
    std::string error;
    auto r = platform::Recording::read(in, error);
    EXPECT_TRUE(r) << error;
    if (!r) return text;
    change(*r);
    std::ostringstream out;
    r->write(out);
    return out.str();
}

// The order carries the test: all the refusals come first, under the token that the good
// submission then needs, so they also show that a refused attempt does not use the token up.
TEST_P(BoardSubmissions, EachBadSubmissionHasItsOwnRefusalAndNoneIsStored) {
    // Nearly all the posts below come from one install within a moment; with a low rate a 429
    // could take the place of the status a case expects.
    BoardProcess server({"--db", db(), "--workers", "2", "--install-rate", "1000"});
    ASSERT_GT(server.port(), 0) << server.log();
    auto c = server.client();
    const std::string install = "install-0001";

    const Reply round = post(c, "/v1/rounds", json{{"board", "main"}, {"install", install}}.dump());
    ASSERT_EQ(round.status, 200);
    const std::string token = round.body["round"];
    // Taken after the reply has arrived, so the board issued the token no later than this and a
    // wait counted from here is never too short.
    const auto issued = std::chrono::steady_clock::now();
    // A short round: two points, then the fish falls.
    const Flown good = flyRound(round.body["seed"].get<std::uint32_t>(), 2);
    ASSERT_EQ(good.score, 2);
    // No game flies faster than real time: wait as long as the round took.
    std::this_thread::sleep_until(issued + std::chrono::duration<double>(good.gameSeconds + 1.5));

    // Holds board, install and token fixed so that a case differs from the good submission only in
    // what it names; cases about those three call scoreBody themselves.
    auto body = [&](const std::string& recording, int score, const std::string& name = "Ana") {
        return scoreBody("main", name, install, token, recording, score);
    };
    struct Case {
        const char* what;
        std::string body;
        int status;
        const char* reason;
    };
    // The oversized body is no valid recording either, so expecting 413 and not 400 also pins that
    // size is judged before content.
    const std::vector<Case> cases = {
        {"score claimed one higher", body(good.recording, good.score + 1), 417, "score"},
        {"one input frame moved",
         body(retouch(good.recording,
                      [](platform::Recording& r) {
                          // Walks back from the last recorded input to the last press, as the
                          // final entry need not be one. The loop has no lower bound: it relies on
                          // the recording holding a press, which a round with two points does.
                          auto tap = std::prev(r.inputs.end());
                          while (!tap->second.pointerPressed) --tap;
                          // Input and frame number are copied out first, because the erase
                          // invalidates the iterator. A press at frame 300, say, ends up at 301,
                          // and the replay no longer matches what was recorded.
                          auto in = tap->second;
                          const long at = tap->first;
                          r.inputs.erase(at);
                          r.inputs[at + 1] = in;
                      }),
              good.score),
         406, "diverged"},
        {"another version", body(retouch(good.recording, [](platform::Recording& r) { r.version = "0.1.0"; }), good.score),
         409, "version"},
        {"truncated recording", body(good.recording.substr(0, good.recording.size() / 2), good.score), 400, "malformed"},
        {"malformed JSON", "{\"board\": \"main\", \"score\": ", 400, "malformed"},
        {"5 MiB body", body(std::string(5u << 20, 'x'), good.score), 413, "toolarge"},
        {"control character in the name", body(good.recording, good.score, "An\x07" "a"), 422, "name"},
        {"right-to-left override in the name", body(good.recording, good.score, "\xE2\x80\xAE" "anA"), 422, "name"},
        {"unknown board", scoreBody("other", "Ana", install, token, good.recording, good.score), 404, "board"},
        {"doubled frame steps (slow motion)",
         body(retouch(good.recording,
                      [](platform::Recording& r) {
                          // Frames count from 1. At 60 frames per second each step becomes 2/60 s
                          // instead of 1/60 s, so the same frames claim twice the game time, more
                          // than has passed since the token was issued.
                          for (long f = 1; f <= r.frames; ++f) r.steps[f] = 2.0 / r.fps;
                      }),
              good.score),
         425, "timing"},
        {"no round token", scoreBody("main", "Ana", install, "", good.recording, good.score), 403, "token"},
        {"an unknown token", scoreBody("main", "Ana", install, std::string(32, 'a'), good.recording, good.score), 403, "token"},
        {"another install's token", scoreBody("main", "Ana", "install-0002", token, good.recording, good.score), 403, "token"},
    };
    // The fallbacks are chosen to fail: a reply without "reason" gives an empty word that matches
    // no case, and one without "accepted" counts as accepted.
    for (const Case& k : cases) {
        const Reply r = post(c, "/v1/scores", k.body);
        EXPECT_EQ(r.status, k.status) << k.what;
        EXPECT_EQ(r.body.value("reason", ""), k.reason) << k.what << ": " << r.body.dump();
        EXPECT_EQ(r.body.value("accepted", true), false) << k.what;
    }
    EXPECT_EQ(get(c, "/v1/boards/main/top").body["top"].size(), 0u) << "a refused round was stored";

    // The padded name goes in here and is expected back as plain "Ana" in the top list below, so
    // the stored name is the trimmed one.
    const Reply accepted = post(c, "/v1/scores", body(good.recording, good.score, "  Ana  "));
    EXPECT_EQ(accepted.status, 200) << accepted.body.dump();
    EXPECT_EQ(accepted.body.value("rank", 0), 1);
    EXPECT_EQ(accepted.body.value("best", -1), good.score);
    // The same round again: its token went with the accepted submission, so it is refused instead
    // of ranked twice.
    const Reply used = post(c, "/v1/scores", body(good.recording, good.score));
    EXPECT_EQ(used.status, 403);
    EXPECT_EQ(used.body.value("reason", ""), "token");

    const json top = get(c, "/v1/boards/main/top?limit=10").body["top"];
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0]["name"], "Ana");
    EXPECT_EQ(top[0]["score"], good.score);
    EXPECT_EQ(top[0]["rank"], 1);
    const Reply mine = get(c, "/v1/boards/main/installs/" + install);
    EXPECT_EQ(mine.status, 200);
    EXPECT_EQ(mine.body.value("best", -1), good.score);

    const std::string metrics = c.Get("/metrics")->body;
    // Each reason the cases above provoke, plus the one acceptance. Only the label's presence is
    // looked for, not its count, so adding a case with an old reason needs no change here.
    for (const char* word : {"accepted", "score", "diverged", "version", "malformed", "toolarge", "name", "board", "timing", "token"})
        EXPECT_NE(metrics.find(std::string("verdict=\"") + word + "\""), std::string::npos) << word;
}

// Open seeds let the round go in without a token, so length and rate are the only limits it meets.
// The same body is sent twice: the first is refused for its length yet still uses the install's
// allowance, and the second gets 429 because the rate is judged before the length.
TEST_P(BoardSubmissions, LongRoundsAndFastSendersAreRefused) {
    BoardProcess server({"--db", db(), "--workers", "1", "--open-seeds",
                         "--max-round-seconds", "2", "--install-rate", "1"});
    ASSERT_GT(server.port(), 0) << server.log();
    auto c = server.client();
    const Flown round = flyRound(77, 1);
    // Guards the set-up: a round of two seconds or less would be within the limit and could not be
    // answered with "toolong".
    ASSERT_GT(round.gameSeconds, 2);
    const std::string body = scoreBody("main", "Ana", "install-0003", "", round.recording, round.score);
    const Reply first = post(c, "/v1/scores", body);
    EXPECT_EQ(first.status, 416);
    EXPECT_EQ(first.body.value("reason", ""), "toolong");
    const Reply second = post(c, "/v1/scores", body);
    EXPECT_EQ(second.status, 429);
    EXPECT_EQ(second.body.value("reason", ""), "rate");
    EXPECT_FALSE(second.retryAfter.empty());
    EXPECT_EQ(get(c, "/v1/boards/main/top").body["top"].size(), 0u);
}

// Sends 2, 2, 3 and again 2 points, and expects C, A, B: the best score leads, the earlier of the
// equal ones comes next, and A's repeat neither adds a fourth row nor moves A behind B.
TEST_P(BoardSubmissions, OpenSeedsRankEachInstallByItsBestEarlierFirstOnTies) {
    BoardProcess server({"--db", db(), "--workers", "2", "--open-seeds", "--board", "main",
                         "--board", "friends"});
    ASSERT_GT(server.port(), 0) << server.log();
    auto c = server.client();
    const Flown two = flyRound(5, 2), three = flyRound(6, 3);
    ASSERT_EQ(two.score, 2);
    ASSERT_EQ(three.score, 3);
    auto send = [&](const char* install, const char* name, const Flown& f) {
        return post(c, "/v1/scores", scoreBody("friends", name, install, "", f.recording, f.score)).status;
    };
    EXPECT_EQ(send("install-a000", "A", two), 200);
    // A gap over one second puts A and B in different whole seconds, for example 10.95 and 12.05;
    // within the same second their order would not be settled by date.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // dates are to the second
    EXPECT_EQ(send("install-b000", "B", two), 200);
    EXPECT_EQ(send("install-c000", "C", three), 200);
    EXPECT_EQ(send("install-a000", "A", two), 200);  // not better: A keeps its first date
    const json top = get(c, "/v1/boards/friends/top").body["top"];
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0]["name"], "C");
    EXPECT_EQ(top[1]["name"], "A");
    EXPECT_EQ(top[2]["name"], "B");
    // Equal scores do not share a rank: B has A's two points but stands third.
    EXPECT_EQ(get(c, "/v1/boards/friends/installs/install-b000").body.value("rank", 0), 3);
    // Everything went to "friends", so a row here would mean that boards leak into each other.
    EXPECT_EQ(get(c, "/v1/boards/main/top").body["top"].size(), 0u);
    // Limits just outside the range are refused, not clamped; 100 itself is accepted, as the queue
    // test below relies on.
    EXPECT_EQ(get(c, "/v1/boards/friends/top?limit=0").status, 400);
    EXPECT_EQ(get(c, "/v1/boards/friends/top?limit=101").status, 400);
    EXPECT_EQ(get(c, "/v1/boards/nowhere/top").status, 404);
}

// Eight clients send four posts each, 32 in all, to one worker with no queue. Each must be either
// ranked or turned away as busy, and the stored rows must match the acceptances.
TEST_P(BoardSubmissions, AFullCheckQueueAnswers503AtOnceAndNothingWaitsUnbounded) {
    BoardProcess server({"--db", db(), "--workers", "1", "--queue", "0", "--open-seeds", "--install-rate", "1000",
                         "--address-rate", "100000"});
    ASSERT_GT(server.port(), 0) << server.log();
    const Flown round = flyRound(9);  // a whole pilot's round: a check long enough to overlap
    std::atomic<int> accepted{0}, busy{0}, other{0};
    std::vector<std::thread> clients;
    // `k` is captured by value because the loop goes on changing it while the threads run; the
    // rest is captured by reference and outlives them, as they are joined below.
    for (int k = 0; k < 8; ++k)
        clients.emplace_back([&, k] {
            auto c = server.client();
            for (int i = 0; i < 4; ++i) {
                // Every post has an install of its own, such as "queue-3-1-xxx", since a board
                // keeps one row per install and repeats would make the final count fall short.
                const Reply r = post(c, "/v1/scores",
                                     scoreBody("main", "Q", "queue-" + std::to_string(k) + "-" + std::to_string(i) + "-xxx", "",
                                               round.recording, round.score));
                // A 503 counts as busy only with its reason and a Retry-After; anything else,
                // including no answer (status 0), lands in `other` and fails the test.
                if (r.status == 200) ++accepted;
                else if (r.status == 503 && r.body.value("reason", "") == "busy" && !r.retryAfter.empty()) ++busy;
                else ++other;
            }
        });
    for (auto& t : clients) t.join();
    EXPECT_GT(accepted.load(), 0);
    EXPECT_GT(busy.load(), 0) << "eight clients on one worker with no queue were never turned away";
    EXPECT_EQ(other.load(), 0);
    auto c = server.client();
    // The limit of 100 leaves room for all 32 possible rows, so the comparison is not cut short by
    // paging.
    EXPECT_EQ(get(c, "/v1/boards/main/top?limit=100").body["top"].size(), static_cast<std::size_t>(accepted.load()));
}

TEST_P(BoardSubmissions, ThePageOriginAloneGetsCorsHeaders) {
    BoardProcess server({"--db", db(), "--workers", "1", "--allow-origin",
                         "https://play.zorvel.example"});
    ASSERT_GT(server.port(), 0) << server.log();
    auto c = server.client();
    auto res = c.Get("/v1/boards/main/top", {{"Origin", "https://play.zorvel.example"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "https://play.zorvel.example");
    // The request from elsewhere is still answered; it is the absent header that makes a browser
    // keep the answer from that page.
    auto other = c.Get("/v1/boards/main/top", {{"Origin", "https://elsewhere.example"}});
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));
    // The preflight a browser sends by itself before a cross-origin POST of JSON; without a
    // fitting answer it never sends the score.
    auto pre = c.Options("/v1/scores", {{"Origin", "https://play.zorvel.example"}, {"Access-Control-Request-Method", "POST"}});
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->status, 204);
    EXPECT_NE(pre->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
}

// The values reach SetUp through GetParam, where "sqlite" is compared literally and any other
// value selects PostgreSQL. They also end the test names, so they must stay valid there.
INSTANTIATE_TEST_SUITE_P(Databases, BoardSubmissions, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST(BoardNames, PrintableNamesAreTrimmedAndTheRestRefused) {
    struct Case {
        std::string raw;
        std::optional<std::string> shown;
    };
    // Literals are split, as in "\x85" "B", because a hex escape takes every hex digit that
    // follows and would swallow the B. The length limit is 24 code points, not bytes, and the
    // no-break space C2 A0 is trimmed like a plain one.
    const std::vector<Case> cases = {
        {"Ana", "Ana"},
        {"  Ana Marija \xC2\xA0", "Ana Marija"},
        {"\xD0\x90\xD0\xBD\xD0\xB0", "\xD0\x90\xD0\xBD\xD0\xB0"},      // Cyrillic
        {"\xD8\xB9\xD9\x84\xD9\x8A", "\xD8\xB9\xD9\x84\xD9\x8A"},      // Arabic letters are fine; controls are not
        {std::string(24, 'x'), std::string(24, 'x')},
        {std::string(25, 'x'), std::nullopt},
        {"\xE0\xB8\x81" + std::string(23, 'x'), "\xE0\xB8\x81" + std::string(23, 'x')},  // 24 code points, 26 bytes
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"A\tB", std::nullopt},
        {"A\nB", std::nullopt},
        {"A\xC2\x85" "B", std::nullopt},          // NEL, a C1 control
        {"A\xE2\x80\xAE" "B", std::nullopt},      // right-to-left override
        {"A\xE2\x81\xA6" "B", std::nullopt},      // left-to-right isolate
        {"A\xE2\x80\x8F" "B", std::nullopt},      // right-to-left mark
        {"A\xC3", std::nullopt},                  // cut-off UTF-8
        {"A\xC0\xAF", std::nullopt},              // overlong
        {"A\xED\xA0\x80", std::nullopt},          // a surrogate
    };
    for (const Case& k : cases) EXPECT_EQ(board::displayName(k.raw), k.shown) << k.raw;
}

}  // namespace
