// The host bridge on "Komunikacija": its start-up, the interstitial limit,
// the full-screen ad flag, the banner messages, and the continue that loads
// the main scene even when the host fails.

#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/shared_flags.hpp"
#include "game_fixture.hpp"
#include "services/komunikacija.hpp"

namespace {

using namespace testing_game;
using zorvel::komunikacija;
namespace names = zorvel::names;

class HostBridgeTest : public GameTest {
protected:
    komunikacija& bridge() {
        platform::Obj o = engine().find(names::Komunikacija);
        auto* b = o ? o->get<komunikacija>() : nullptr;
        if (!b) throw std::runtime_error("no host bridge");
        return *b;
    }
    int hostCalls(std::string_view method) {
        int n = 0;
        for (auto& [m, arg] : session->host().calls()) n += m == method;
        return n;
    }
    // Real time runs with the frames headless; the limit reads real time.
    void waitReal(double seconds) {
        const double until = engine().time().realtimeSinceStartup() + seconds;
        while (engine().time().realtimeSinceStartup() < until - 1e-9) engine().frame(kFrame);
    }
};

TEST_F(HostBridgeTest, StartsOnceKeepsAcrossLoadsAndAsksForTheBannerAfterASecond) {
    EXPECT_EQ(hostCalls("PokrenutKorvo"), 1);
    EXPECT_EQ(session->host().calls().front(), (platform::HostCall{"PokrenutKorvo", "aaaa"}));
    EXPECT_FALSE(logHas("LoadRegularBanner"));
    wait(1.1);
    EXPECT_TRUE(logHas("LoadRegularBanner"));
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

    sendByName(names::Komunikacija, "PrikazanaInterstitialReklama", std::string("x"));
    EXPECT_TRUE(logHas("vremePrikazaReklame2: "));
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
    bridge().SkloniChartboost();
    EXPECT_EQ(hostCalls("SkloniChartboost"), 1);
    EXPECT_TRUE(zorvel::flags::komunikacija::prikazanChartBoost) << "set until the host says the ad is gone";
    sendByName(names::Komunikacija, "ChartboostSklonjen", std::string());
    EXPECT_FALSE(zorvel::flags::komunikacija::prikazanChartBoost);
}

TEST_F(HostBridgeTest, BannerMessagesOnlySayTheirLinesBeforeTheBannerExists) {
    sendByName(names::Komunikacija, "PrikaziBaner");
    EXPECT_TRUE(logHas("Reklame PrikaziBaner"));
    EXPECT_TRUE(logHas("Show Regular Banner"));
    sendByName(names::Komunikacija, "SkloniBaner");
    EXPECT_TRUE(logHas("Reklame SkloniBaner"));
    EXPECT_TRUE(logHas("Hide Regular Banner"));
}

// A host activity without the interstitial method.
class HostBridgeFailingHostTest : public HostBridgeTest {
protected:
    void SetUp() override {
        app::SessionConfig c;
        c.echoLog = false;
        c.host.kind = app::HostKind::Test;
        session = std::make_unique<app::GameSession>(c);
        session->services().testHost()->fail("PrikaziReklame");
        frames(2);
    }
};

TEST_F(HostBridgeFailingHostTest, ContinueStillLoadsTheMainScene) {
    // An object of the current scene: gone once the main scene loads anew.
    platform::Obj marker = engine().create("ZnakScene").handle();
    EXPECT_TRUE(engine().guarded("continue", [&] { bridge().UpaliIgru(); }) == false) << "the host's failure ends the step";
    EXPECT_TRUE(logHas("ERROR: continue ended: "));
    wait(0.15);
    EXPECT_TRUE(marker);
    wait(0.1);
    EXPECT_FALSE(marker) << "loaded 0.2 s later all the same";
    EXPECT_EQ(engine().sceneName(), "glavna");
}

}  // namespace
