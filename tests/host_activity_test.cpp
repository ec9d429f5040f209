// The host activity: the callback gate, the scriptable test host and the
// desktop host's ads, video and pages (driven by the game's table), played
// through a bare engine.

#include <gtest/gtest.h>

#include "app/desktop_host_protocol.hpp"
#include "platform/hosts/desktop_host.hpp"
#include "platform/engine/host_callbacks.hpp"
#include "platform/hosts/test_host.hpp"
#include "tests/engine_fixture.hpp"

namespace {

using namespace platform;
using testing_engine::EngineTest;

// An object that answers two text messages: one the host may call, one it may not.
class Bridge : public Script<Bridge> {
public:
    static constexpr const char* kClass = "Bridge";
    static void reflect(Reflect<Bridge>& r) {
        // ShowBanner is a working message of this object, so when the host's call to it is
        // refused, that comes from the gate's list and not from a missing method.
        r.message("Odgledao", &Bridge::odgledao).message("ShowBanner", &Bridge::showBanner).message("Kvar", &Bridge::kvar);
    }
    std::vector<std::string> got;
    void odgledao(const std::string& a) { got.push_back("Odgledao " + a); }
    void showBanner(const std::string& a) { got.push_back("ShowBanner " + a); }
    // Throws to play a receiver that fails in the middle of a host callback.
    void kvar(const std::string&) { throw std::runtime_error("broken"); }
};

class HostGate : public EngineTest {
protected:
    HostGate() {
        bridge = &engine.create("Most").add<Bridge>();
        // The gate works from this list of object and method names; ShowBanner is left off it,
        // though the object would answer.
        engine.hostCallbacks().accept("Most", {"Odgledao", "Kvar"});
    }
    Bridge* bridge = nullptr;
};

TEST_F(HostGate, DeliversOnlyDeclaredCallbacksWithUtf8Text) {
    // One call as a host might make it, and whether the gate should let it through; what names the
    // case in a failure.
    struct Case {
        const char* what;
        std::string object, method;
        MessageArg arg;
        bool delivered;
    };
    // Delivery needs a listed object, a listed method and a text argument that is valid UTF-8 and
    // within the length limit. The bad texts are a sequence cut after its lead byte, a slash
    // spelled in two bytes where one is enough, and U+D800, half of a surrogate pair. The long one
    // is a single byte over kMaxArgument.
    const std::vector<Case> cases = {
        {"a declared callback with text", "Most", "Odgledao", std::string("video 1"), true},
        {"UTF-8 beyond ASCII", "Most", "Odgledao", std::string("видео ✓"), true},
        {"an empty text", "Most", "Odgledao", std::string(), true},
        {"a method the host may not call", "Most", "ShowBanner", std::string("x"), false},
        {"an unknown method", "Most", "Nepoznato", std::string("x"), false},
        {"another object", "Drugi", "Odgledao", std::string("x"), false},
        {"an int", "Most", "Odgledao", 100, false},
        {"a float", "Most", "Odgledao", 1.5f, false},
        {"no argument", "Most", "Odgledao", MessageArg{}, false},
        {"broken UTF-8", "Most", "Odgledao", std::string("a\xc3"), false},
        {"an overlong encoding", "Most", "Odgledao", std::string("\xc0\xaf"), false},
        {"a surrogate", "Most", "Odgledao", std::string("\xed\xa0\x80"), false},
        {"a text too long", "Most", "Odgledao", std::string(HostCallbacks::kMaxArgument + 1, 'a'), false},
    };
    for (const Case& c : cases) {
        // The list and the log are emptied for each case, or a delivery or refusal from an earlier
        // one would count for this one.
        bridge->got.clear();
        log.takeRecent();
        const bool ok = engine.hostCallbacks().deliver(engine, c.object, c.method, c.arg);
        // The return value, the receiver and the log have to agree: a call is either delivered
        // once without a refusal in the log, or not delivered and logged.
        EXPECT_EQ(ok, c.delivered) << c.what;
        EXPECT_EQ(bridge->got.size(), c.delivered ? 1u : 0u) << c.what;
        EXPECT_EQ(logHas("refused"), !c.delivered) << c.what;
    }
}

// A refused name is outside text too: it is quoted on its own line, cut
// between characters.
TEST_F(HostGate, ARefusedNameIsQuotedOnOneLineCutBetweenCharacters) {
    log.takeRecent();
    // The name starts with an accepted one, but the whole of it is compared, so it is refused. Its
    // line break is logged as a question mark; written raw, it would put a second line in the log
    // that looks like an error of its own.
    engine.hostCallbacks().deliver(engine, "Most", "Kvar\nERROR: forged", std::string("x"));
    // 63 letters and a two-byte character make 65 bytes. A cut after 64 would split that
    // character, so it is dropped whole and an ellipsis takes its place.
    engine.hostCallbacks().deliver(engine, "Most", std::string(63, 'a') + "\u00e9", std::string("x"));
    const auto lines = log.recent();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ERROR: host callback \"Kvar?ERROR: forged\" to \"Most\" refused: not a host callback");
    EXPECT_EQ(lines[1], "ERROR: host callback \"" + std::string(63, 'a') + "\u2026\" to \"Most\" refused: not a host callback");
}

TEST_F(HostGate, AFailingCallbackEndsOnlyItsOwnStep) {
    TestHost host;
    // An engine of its own, since this test needs one with the scripted host attached. It keeps a
    // pointer to host, which is declared first and so outlives it.
    Engine e{{&store, &log, nullptr, &host}};
    auto& b = e.create("Most").add<Bridge>();
    e.hostCallbacks().accept("Most", {"Odgledao", "Kvar"});
    // Both callbacks are due in frame 1, the failing one first. The second must still arrive, so
    // the exception has to be caught around each callback and not around the whole batch.
    host.callBackAt(1, {"Most", "Kvar", "x"});
    host.callBackAt(1, {"Most", "Odgledao", "after"});
    e.frame(1.0 / 60);
    EXPECT_TRUE(logHas("ERROR: host callback \"Kvar\" to \"Most\" ended: broken"));
    EXPECT_EQ(b.got, std::vector<std::string>{"Odgledao after"});
}

class TestHostPlans : public EngineTest {
protected:
    // Must stay declared before e: the engine holds a pointer to it, and members are destroyed in
    // reverse order.
    TestHost host;
    Engine e{{&store, &log, nullptr, &host}};
    Bridge* bridge = nullptr;
    TestHostPlans() {
        bridge = &e.create("Most").add<Bridge>();
        e.hostCallbacks().accept("Most", {"Odgledao"});
    }
    void run(int n) {
        for (int i = 0; i < n; ++i) e.frame(1.0 / 60);
    }
};

TEST_F(TestHostPlans, AnswersRefusesFailsAndCallsBackAtChosenFrames) {
    // The 3 counts frames from the one in which the call is made, while callBackAt further down
    // takes a frame number of the engine. A call made after frame 1 is therefore answered in frame
    // 4, and the other callback comes in frame 5.
    host.answer("PustiVideoReklame", {{{"Most", "Odgledao", "a"}, 3}});
    host.refuse("PrikaziReklame");
    host.fail("lajkovao");
    host.callBackAt(5, {"Most", "Odgledao", "at five"});
    run(1);  // frame 1
    e.host().call(HostMethod{"PustiVideoReklame"}, "aaaa");
    // A refused call returns normally and is still recorded; only a method set to fail throws.
    e.host().call(HostMethod{"PrikaziReklame"}, "Default");
    EXPECT_THROW(e.host().call(HostMethod{"lajkovao"}, "aaaa"), HostCallError);
    EXPECT_EQ(host.calls().size(), 3u) << "a failing call is recorded too";
    run(2);  // frames 2, 3
    // Frame 3 is one short of the answer's turn, so an answer that came early would show here.
    EXPECT_TRUE(bridge->got.empty());
    run(1);  // frame 4: three frames after the call's frame
    EXPECT_EQ(bridge->got, std::vector<std::string>{"Odgledao a"});
    run(1);  // frame 5
    EXPECT_EQ(bridge->got.back(), "Odgledao at five");
    EXPECT_EQ(host.pendingCallbacks(), 0u);
    // Hands over the recorded calls and empties the host's list. They stand in the order they were
    // made, so index 1 is the refused one.
    const auto calls = host.take();
    EXPECT_EQ(calls[1], (HostCall{"PrikaziReklame", "Default"}));
    EXPECT_TRUE(host.calls().empty());
}

// The desktop host, its callbacks recorded by the bridge object.
class Recorded : public Script<Recorded> {
public:
    static constexpr const char* kClass = "Recorded";
    static void reflect(Reflect<Recorded>& r) {
        // Binds each name to one handler that does nothing. The names must exist as messages for
        // the gate's deliveries to reach the object; the recording is done by the fixture's
        // message observer.
        for (auto* n : kNames) r.message(n, &Recorded::got);
    }
    static constexpr const char* kNames[] = {
        "ChartboostPrikazan",    "ChartboostSklonjen",      "PrikazanaInterstitialReklama", "OdgledaoVideoReklame",
        "UgasiZvukZaVideoReklame", "UpaliZvukZaVideoReklame", "SherovaoNaVK"};
    void got(const std::string&) {}
};

// Says when the app is paused and resumed, in the same list as the callbacks.
class PauseWatch : public Script<PauseWatch> {
public:
    static constexpr const char* kClass = "PauseWatch";
    // Set by the fixture before the first frame; the hook writes through it unchecked.
    std::vector<std::string>* into = nullptr;
    void onApplicationPause(bool paused) override { into->push_back(paused ? "(pause)" : "(resume)"); }
};

// Builds the desktop host with the game's method table, and an engine on top of it. Messages and
// app pauses go into one list, callbacks, so a test can check their order against each other.
class DesktopHostTest : public EngineTest {
protected:
    HostScreen screen;
    std::vector<std::string> opened;
    // Declared before e, which keeps a bare pointer to it, so the engine is destroyed first.
    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<Engine> e;
    std::vector<std::string> callbacks;

    DesktopHostTest() {
        DesktopHostConfig c;
        c.bridgeObject = "Komunikacija";
        app::addDesktopHostMethods(c);  // the game's table: what each of its methods does here
        c.videoSeconds = 5;
        // Two web addresses that may open and two of other schemes that may not. One more method
        // of the table, lajkovaoVK, gets no page here, for the case of a missing entry.
        c.pages = {{"lajkovao", "https://example.org/like"},
                   {"SherujNaVK", "https://vk.example/share"},
                   {"twitowao", "file:///etc/passwd"},
                   {"SherujNaFace", "javascript:alert(1)"}};
        // Stands in for the system's browser: it notes the address and reports success, so nothing
        // opens while the tests run.
        c.openPage = [this](const std::string& url, std::string&) {
            opened.push_back(url);
            return true;
        };
        host = std::make_unique<DesktopHost>(std::move(c), log, screen);
        e = std::make_unique<Engine>(EngineServices{&store, &log, nullptr, host.get()});
        e->create("Komunikacija").add<Recorded>();
        e->create("Straza").add<PauseWatch>().into = &callbacks;
        std::vector<std::string_view> names(std::begin(Recorded::kNames), std::end(Recorded::kNames));
        e->hostCallbacks().accept("Komunikacija", names);
        // Sees messages by name whatever object they go to, which is enough here as the tests send
        // none of their own.
        e->setMessageObserver([this](const GameObject&, std::string_view m, const MessageArg&) {
            callbacks.emplace_back(m);
        });
        run(1);
    }
    void run(int n, const InputFrame& first = {}) {
        for (int i = 0; i < n; ++i) e->frame(1.0 / 60, i == 0 ? first : InputFrame{});
    }
    // Rounds to the nearest frame: a product such as 4.8 * 60 may come out a hair under 288, and a
    // plain cast would then lose a frame.
    void seconds(double s) { run(static_cast<int>(s * 60 + 0.5)); }
    InputFrame pressAt(float x, float y) {
        InputFrame f;
        f.pointerPressed = true;
        f.pointerPosition = Vec2{x, y};
        return f;
    }
    // Returns what has come in since the last call and leaves the list empty, so each check sees
    // new entries only.
    std::vector<std::string> take() { return std::exchange(callbacks, {}); }
};

TEST_F(DesktopHostTest, InterstitialIsReportedTakesThePointerAndClosesOnItsCloseControl) {
    e->host().call(HostMethod{"PrikaziReklame"}, "Default");
    run(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"(pause)", "ChartboostPrikazan", "PrikazanaInterstitialReklama"}));
    EXPECT_EQ(host->fullScreen(), DesktopHost::FullScreen::Interstitial);
    EXPECT_TRUE(screen.shown(DesktopHost::kFullSlot));

    run(1, pressAt(270, 480));  // the middle of the ad: not the close control
    EXPECT_FALSE(e->input().pointerDown()) << "the ad takes the pointer";
    EXPECT_EQ(host->fullScreen(), DesktopHost::FullScreen::Interstitial);

    // This request must be dropped, not queued: after the close below the full slot is empty and
    // the game resumes, with no second ad.
    e->host().call(HostMethod{"PrikaziReklame"}, "Default");  // a second request while one is up
    run(1, pressAt(540 - 40, 40));               // the × at the top right
    EXPECT_EQ(take(), std::vector<std::string>{"ChartboostSklonjen"});
    EXPECT_EQ(host->fullScreen(), DesktopHost::FullScreen::None);
    // The hold ends in the host's next turn, one frame after the close, so the resume is not yet
    // in the list above.
    run(1);
    EXPECT_EQ(take(), std::vector<std::string>{"(resume)"}) << "the game resumes once the ad is gone";
    EXPECT_FALSE(screen.shown(DesktopHost::kFullSlot));
    run(1, pressAt(270, 480));
    EXPECT_TRUE(e->input().pointerDown()) << "the pointer is the game's again";
}

TEST_F(DesktopHostTest, VideoPaysOnlyWhenWatchedToTheEnd) {
    e->host().call(HostMethod{"PustiVideoReklame"}, "aaaa");
    run(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"(pause)", "ChartboostPrikazan", "UgasiZvukZaVideoReklame"}));
    // Together with the frame already run this is just under the 5 s of videoSeconds; the 0.4 s
    // that follow carry it past the end.
    seconds(4.8);
    EXPECT_TRUE(take().empty()) << "still counting down";
    seconds(0.4);
    EXPECT_EQ(take(), (std::vector<std::string>{"OdgledaoVideoReklame", "UpaliZvukZaVideoReklame", "ChartboostSklonjen",
                                                "(resume)"}));

    // Closed early, by the back key's host call and by the ×: sound back, nothing paid.
    for (bool byBackKey : {true, false}) {
        e->host().call(HostMethod{"PustiVideoReklame"}, "aaaa");
        seconds(2);
        take();
        if (byBackKey)
            e->host().call(HostMethod{"SkloniChartboost"}, "aaaa");
        else
            run(1, pressAt(540 - 40, 40));
        run(2);
        EXPECT_EQ(take(), (std::vector<std::string>{"UpaliZvukZaVideoReklame", "ChartboostSklonjen", "(resume)"}))
            << byBackKey;
        // More than 5 s have now passed since the video began, so a countdown left running after
        // the close would have paid by here.
        seconds(4);
        EXPECT_TRUE(take().empty()) << "no late reward";
    }
}

// Counts its frames and physics steps, and how far a timed sequence got.
class Ticker : public Script<Ticker> {
public:
    static constexpr const char* kClass = "Ticker";
    // updates follows game frames, steps the physics steps, and waits goes up once per 0.5 s of
    // game time.
    int updates = 0, steps = 0, waits = 0;
    void start() override { startSequence(tick()); }
    void update() override { ++updates; }
    void fixedUpdate() override { ++steps; }
    Sequence tick() {
        for (;;) {
            co_await Wait{0.5};
            ++waits;
        }
    }
};

TEST_F(DesktopHostTest, AnAdHoldsTheGameStillWhileRealTimeAndItsCountdownGoOn) {
    auto& t = e->create("Ticker").add<Ticker>();
    // The first frames start the sequence, so a wait is already under way when the ad comes and
    // has to be kept through it.
    run(2);
    e->host().call(HostMethod{"PustiVideoReklame"}, "aaaa");
    run(2);  // the call, then the host's turn that holds the game
    // Taken once the hold is on; a frame earlier, the last free frame would still be counted and
    // the equalities below would fail.
    const double gameTime = e->time().time(), realTime = e->time().realtimeSinceStartup();
    const int updates = t.updates, steps = t.steps, waits = t.waits;
    seconds(3);
    EXPECT_TRUE(e->gameHeld());
    EXPECT_DOUBLE_EQ(e->time().time(), gameTime) << "game time stands still under the ad";
    EXPECT_NEAR(e->time().realtimeSinceStartup() - realTime, 3.0, 1e-6);
    EXPECT_EQ(t.updates, updates);
    EXPECT_EQ(t.steps, steps);
    EXPECT_EQ(t.waits, waits);
    EXPECT_TRUE(screen.shown(DesktopHost::kFullSlot)) << "the ad's own screen is still drawn";
    // Drops the entries from the ad's opening, so the next list holds only what its end brings.
    take();
    // 2 frames, 3 s and 2.2 s come to just over the 5 s of the video. On game time, which stands
    // still, the countdown would never end.
    seconds(2.2);  // the countdown runs on real time and ends the video
    EXPECT_EQ(take(), (std::vector<std::string>{"OdgledaoVideoReklame", "UpaliZvukZaVideoReklame", "ChartboostSklonjen",
                                                "(resume)"}));
    EXPECT_FALSE(e->gameHeld());
    seconds(1);
    // A second of play gives about 60 frames; the bounds ask for half, as only the restart matters
    // here and not the exact count. One wait of 0.5 s fits in as well.
    EXPECT_GT(t.updates, updates + 30);
    EXPECT_GT(t.steps, steps + 30);
    EXPECT_GT(t.waits, waits);
    EXPECT_GT(e->time().time(), gameTime + 0.9);
}

TEST_F(DesktopHostTest, TheBackKeyClosesTheAdItselfAndDoesNotReachTheGame) {
    e->host().call(HostMethod{"PrikaziReklame"}, "Default");
    run(2);
    take();
    InputFrame back;
    back.keysDown = {"Escape"};
    // Unlike the video test's back key, which goes through the game's own host call, this is the
    // raw key: the host takes it before the game's input sees it.
    run(1, back);
    EXPECT_FALSE(e->input().backPressed()) << "the ad took the back key";
    EXPECT_EQ(host->fullScreen(), DesktopHost::FullScreen::None);
    run(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"ChartboostSklonjen", "(resume)"}));
    EXPECT_FALSE(e->gameHeld());
}

TEST_F(DesktopHostTest, OpensOnlyConfiguredWebPagesAndReportsTheVkShare) {
    e->host().call(HostMethod{"lajkovao"}, "aaaa");
    // A refused address or a missing page is not an error for the caller: the call returns and the
    // reason goes to the log.
    e->host().call(HostMethod{"twitowao"}, "aaaa");      // a file address
    e->host().call(HostMethod{"SherujNaFace"}, "aaaa");  // a script address
    e->host().call(HostMethod{"lajkovaoVK"}, "aaaa");    // not configured
    run(1);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/like"});
    EXPECT_TRUE(take().empty()) << "a like is not reported back";
    EXPECT_TRUE(logHas("not an http or https address"));
    EXPECT_TRUE(logHas("no page is configured for \"lajkovaoVK\""));

    // This share is reported back to the game with a callback, unlike the like above, which opens
    // its page and sends nothing.
    e->host().call(HostMethod{"SherujNaVK"}, "aaaa");
    run(1);
    EXPECT_EQ(opened.back(), "https://vk.example/share");
    EXPECT_EQ(take(), std::vector<std::string>{"SherovaoNaVK"});

    // A name that is not in the method table throws, which sets it apart from a known method
    // without a page.
    EXPECT_THROW(e->host().call(HostMethod{"NemaTakveMetode"}, "aaaa"), HostCallError);
}

}  // namespace
