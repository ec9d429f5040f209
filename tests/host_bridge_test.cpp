// The host bridge on "Komunikacija": its start-up, the interstitial limit,
// the full-screen ad flag, the banner messages, and the continue and the
// restart that load the main scene even when the host fails.

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/click_target.hpp"
#include "foundation/shared_flags.hpp"
#include "foundation/store_keys.hpp"
#include "game_fixture.hpp"
#include "services/komunikacija.hpp"

namespace {

using namespace testing_game;
using zorvel::komunikacija;
namespace names = zorvel::names;

class HostBridgeTest : public GameTest {
protected:
    // Throws when the object or its script is missing, so a test ends with a clear message instead
    // of a null dereference.
    komunikacija& bridge() {
        platform::Obj o = engine().find(names::Komunikacija);
        auto* b = o ? o->get<komunikacija>() : nullptr;
        if (!b) throw std::runtime_error("no host bridge");
        return *b;
    }
    int hostCalls(std::string_view method) {
        int n = 0;
        // The comparison adds 1 for each call of exactly this name, whatever its argument.
        for (auto& [m, arg] : session->host().calls()) n += m == method;
        return n;
    }
    // Real time runs with the frames headless; the limit reads real time.
    void waitReal(double seconds) {
        // The small slack keeps rounding in the summed frame times from costing one frame too
        // many.
        const double until = engine().time().realtimeSinceStartup() + seconds;
        while (engine().time().realtimeSinceStartup() < until - 1e-9) engine().frame(kFrame);
    }
};

TEST_F(HostBridgeTest, StartsOnceKeepsAcrossLoadsAndAsksForTheBannerAfterASecond) {
    // SetUp has already run two frames, so the bridge has started by now.
    EXPECT_EQ(hostCalls("PokrenutKorvo"), 1);
    EXPECT_EQ(session->host().calls().front(), (platform::HostCall{"PokrenutKorvo", "aaaa"}));
    EXPECT_FALSE(logHas("LoadRegularBanner"));
    wait(1.1);
    EXPECT_TRUE(logHas("LoadRegularBanner"));
    // Loaded twice, since a bridge that did not survive loads, or that each load added to, would
    // show in the count of objects or in a second PokrenutKorvo.
    engine().loadScene(zorvel::scene::glavna);
    frames(2);
    engine().loadScene(zorvel::scene::glavna);
    frames(2);
    int bridges = 0;
    engine().forEachObject([&](platform::GameObject& o) { bridges += o.name() == names::Komunikacija; });
    EXPECT_EQ(bridges, 1) << "one bridge for the whole process";
    EXPECT_EQ(hostCalls("PokrenutKorvo"), 1);
}

TEST_F(HostBridgeTest, InterstitialsAreSpacedThirtySecondsFromTheHostsReport) {
    sendByName(names::Komunikacija, "UpaliObicneReklame");
    EXPECT_EQ(hostCalls("PrikaziReklame"), 1) << "the first request of a process always passes";
    sendByName(names::Komunikacija, "UpaliObicneReklame");
    EXPECT_EQ(hostCalls("PrikaziReklame"), 2) << "no report, no pause";

    // The 30 seconds run from this report and not from the request, which is why the second
    // request above still passed.
    sendByName(names::Komunikacija, "PrikazanaInterstitialReklama", std::string("x"));
    EXPECT_TRUE(logHas("vremePrikazaReklame2: "));
    // Just short of the limit: the request is turned down, leaves a log line and does not reach
    // the host. With the 0.12 s below the wait comes to 30.02 s, and the next request passes.
    waitReal(29.9);
    sendByName(names::Komunikacija, "UpaliObicneReklame");
    EXPECT_EQ(hostCalls("PrikaziReklame"), 2);
    EXPECT_TRUE(logHas("Zabranjen poziv reklame 30 sek"));
    waitReal(0.12);  // a frame past 30 s: the report's time is kept as a float
    sendByName(names::Komunikacija, "UpaliObicneReklame");
    EXPECT_EQ(hostCalls("PrikaziReklame"), 3);
}

TEST_F(HostBridgeTest, TheFullScreenAdFlagFollowsTheHostAndClosingAsksTheHost) {
    EXPECT_FALSE(zorvel::flags::komunikacija::prikazanChartBoost);
    sendByName(names::Komunikacija, "ChartboostPrikazan", std::string());
    EXPECT_TRUE(zorvel::flags::komunikacija::prikazanChartBoost);
    // Closing only passes the request on. The flag changes with the host's own ChartboostSklonjen
    // message, so code reading it sees the ad as up until then.
    bridge().SkloniChartboost();
    EXPECT_EQ(hostCalls("SkloniChartboost"), 1);
    EXPECT_TRUE(zorvel::flags::komunikacija::prikazanChartBoost) << "set until the host says the ad is gone";
    sendByName(names::Komunikacija, "ChartboostSklonjen", std::string());
    EXPECT_FALSE(zorvel::flags::komunikacija::prikazanChartBoost);
}

TEST_F(HostBridgeTest, BannerMessagesOnlySayTheirLinesBeforeTheBannerExists) {
    // Only two frames have run, well before the one-second mark at which the bridge asks for its
    // banner.
    sendByName(names::Komunikacija, "PrikaziBaner");
    EXPECT_TRUE(logHas("Reklame PrikaziBaner"));
    EXPECT_TRUE(logHas("Show Regular Banner"));
    sendByName(names::Komunikacija, "SkloniBaner");
    EXPECT_TRUE(logHas("Reklame SkloniBaner"));
    EXPECT_TRUE(logHas("Hide Regular Banner"));
}

// A host activity without the interstitial method: what a player does that
// asks for one (the loading screen's continue, the game over's Restart or its
// back key) still brings up the main scene.
struct FailingAt {
    const char* name;
    enum class Way { Continue, Restart, BackKey } way;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in FailingAt's namespace;
// otherwise a failure would print the parameter as raw bytes.
void PrintTo(const FailingAt& f, std::ostream* os) { *os << f.name; }

class HostBridgeFailingHostTest : public HostBridgeTest, public ::testing::WithParamInterface<FailingAt> {
protected:
    // Replaces the base launch, since the loading screen and the test host have to be chosen when
    // the session is made. No frame runs here, so the failure is planted before the game can ask
    // for an ad.
    void SetUp() override {
        app::SessionConfig c;
        c.echoLog = false;
        c.loadingScreen = true;
        c.host.kind = app::HostKind::Test;
        session = std::make_unique<app::GameSession>(c);
        session->services().testHost()->fail("PrikaziReklame");
    }
    // Press and release where the runner's `click` would.
    void click(const std::string& name) {
        const auto t = app::clickTarget(engine(), name);
        // An ASSERT in a helper leaves only the helper: the test goes on without the click, and a
        // later check fails as well.
        ASSERT_TRUE(t.window) << t.why;
        platform::InputFrame press, release;
        press.pointerPressed = true;
        press.pointerPosition = *t.window;
        release.pointerReleased = true;
        release.pointerPosition = *t.window;
        // Press and release take a frame each, so a click moves the game on by two frames.
        engine().frame(kFrame, press);
        engine().frame(kFrame, release);
    }
    bool shows(std::string_view name) {
        platform::Obj o = engine().find(name);
        return o && o->activeInHierarchy();
    }
    // Counts without clearing the log, so failures add up over a test and later steps compare with
    // a count taken before.
    int failures() {
        int n = 0;
        for (auto& l : session->log().recent()) n += l.find("ERROR:") != std::string::npos && l.find("PrikaziReklame") != std::string::npos;
        return n;
    }
};

TEST_P(HostBridgeFailingHostTest, TheMainSceneStillLoads) {
    using Way = FailingAt::Way;
    // The loading screen needs time before its button shows, so the test polls for up to 8 s of
    // game time.
    ASSERT_TRUE(until([&] { return shows("NastaviDugme"); }, 8));
    click("NastaviDugme");
    if (GetParam().way != Way::Continue) {
        // The continue's ad failed too; past it, a round flown into the floor.
        ASSERT_TRUE(until([&] { return shows("StartDugme"); }, 1));
        click("StartDugme");
        wait(0.4);
        click("TutorijalPanel");
        ASSERT_TRUE(until([&] { return shows("RestartDugme"); }, 8));
        ASSERT_EQ(store().getInt(zorvel::keys::sesije), 1);
        // The continue's failed ad is already in the log, so only the growth from here on counts.
        const int before = failures();
        // An object of the current scene: gone once the main scene loads anew.
        platform::Obj marker = engine().create("ZnakScene").handle();
        if (GetParam().way == Way::Restart) {
            click("RestartDugme");
            // Restart acts between 0.3 and 0.4 s after the click: the marker must outlive the
            // first wait and be gone after the second.
            wait(0.3);
            EXPECT_TRUE(marker) << "the usual wait first";
            wait(0.1);
        } else {
            // The back key has no such wait: the failure and the load both happen within this one
            // frame.
            platform::InputFrame back;
            back.keysDown.push_back("Escape");
            engine().frame(kFrame, back);
        }
        EXPECT_EQ(failures(), before + 1) << "the host's failure ends the step";
        // One request from the continue and one from this step; the failure is not followed by
        // another try.
        EXPECT_EQ(hostCalls("PrikaziReklame"), 2);
        EXPECT_FALSE(marker) << "the main scene is loaded anew";
        // The new scene needs a frame to run its start, which raises the session count from 1 to
        // 2.
        frames(1);
        EXPECT_EQ(store().getInt(zorvel::keys::sesije), 2);
    } else {
        EXPECT_EQ(failures(), 1) << "the host's failure ends the click's step";
        EXPECT_EQ(hostCalls("PrikaziReklame"), 1);
        // The two waits bracket the 0.2 s: at 0.15 s the loading scene is still there, at 0.25 s
        // the main one has replaced it.
        wait(0.15);
        EXPECT_EQ(engine().sceneName(), "prvascena");
        wait(0.1);
        EXPECT_EQ(engine().sceneName(), "glavna") << "loaded 0.2 s after the click all the same";
        frames(1);
        EXPECT_EQ(store().getInt(zorvel::keys::sesije), 1);
    }
    EXPECT_TRUE(shows("PocetniDijalog")) << "the menu is up";
    // The flag is shared and not part of a scene, so a value left by the ended round would mark
    // the new game as over.
    EXPECT_FALSE(zorvel::flags::KontrolaRibe::KrajIgre);
}

// Runs the one test once for each way. The last argument names the runs from the name field, which
// must therefore be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Clicks, HostBridgeFailingHostTest,
                         ::testing::Values(FailingAt{"Continue", FailingAt::Way::Continue}, FailingAt{"Restart", FailingAt::Way::Restart},
                                           FailingAt{"BackKey", FailingAt::Way::BackKey}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
