// The host bridge's callbacks played through the game: video rewards and the
// game's sound around them, the VK share, the ad test device, the banner, the
// interstitial spacing and the back key over a full-screen ad, with the test
// host and with the desktop host.

#include <gtest/gtest.h>

#include <limits>

#include "foundation/shared_flags.hpp"
#include "foundation/store_keys.hpp"
#include "platform/render/camera.hpp"
#include "platform/hosts/desktop_host.hpp"
#include "services/ad_mob_regular_banner.hpp"
#include "services/komunikacija.hpp"
#include "services/shop_dijalog.hpp"
#include "tests/services_fixture.hpp"

namespace {

using namespace platform;
using namespace zorvel;

// Plays host callbacks, clicks and messages into a running game and checks what comes out: coins
// in the store, the master volume, log lines and the calls that reach the host. HostRewards holds
// the shared helpers and DesktopAds reuses them with the desktop host, where ads open, run and
// close over frames. The balance starts at 100 and the checked rewards add 100 each, so the
// expected totals count the payments made so far. Effects often arrive later, so most tests run
// frames or wait between an action and its check.
class HostRewards : public testing_game::ServicesTest {
protected:
    int coins() { return store().getInt(keys::pomoci); }
    float volume() { return engine().audio().masterVolume(); }
    int calls(std::string_view method) {
        int n = 0;
        for (auto& c : session->host().calls()) n += c.method == method;
        return n;
    }
    // Steps frames until the real-time clock has advanced by the given seconds. The 1e-9 slack
    // absorbs rounding in the summed frame times, so a sum that lands a hair short of the target
    // does not cost one more frame.
    void waitReal(double seconds) {
        const double until = engine().time().realtimeSinceStartup() + seconds;
        while (engine().time().realtimeSinceStartup() < until - 1e-9) engine().frame(kFrame);
    }
    // Dialog 5 is the shop. The frame after the message lets the dialog appear before a test
    // clicks in it.
    void openShop() {
        send(names::Dijalozi, msg::KojiDijalog, 5);
        frames(1);
    }
    bool shopOpen() { return static_cast<bool>(engine().find(names::ShopDijalog)); }
};

TEST_F(HostRewards, AWatchedVideoPaysAHundredWithTheSoundOffMeanwhile) {
    // The reward is scripted well after the mute and the unmute comes last, so the checks right
    // after the click see volume 0 and the unpaid 100, and the later ones see both changes.
    testHost().answer("PustiVideoReklame", {{{"Komunikacija", "UgasiZvukZaVideoReklame", "aaaa"}, 1},
                                            {{"Komunikacija", "OdgledaoVideoReklame", "reward"}, 30},
                                            {{"Komunikacija", "UpaliZvukZaVideoReklame", "aaaa"}, 31}});
    openShop();
    click("WatchDugme");
    EXPECT_EQ(volume(), 0.0f) << "muted while the video plays";
    EXPECT_EQ(coins(), 100);
    frames(30);
    EXPECT_EQ(coins(), 200);
    EXPECT_TRUE(logHas(" Odgledan video reward"));
    EXPECT_EQ(volume(), 1.0f);

    // Each report pays again; nothing limits how often.
    hostCallback("OdgledaoVideoReklame");
    EXPECT_EQ(coins(), 300);
    // Starting one below the 32-bit maximum, a plain addition of 100 would overflow; the balance
    // has to stop at 2147483647 instead.
    store().setInt(keys::pomoci, std::numeric_limits<std::int32_t>::max() - 1);
    hostCallback("OdgledaoVideoReklame", std::string("line one\nERROR: forged"));
    EXPECT_EQ(coins(), std::numeric_limits<std::int32_t>::max()) << "the balance saturates";
    EXPECT_TRUE(logHas(" Odgledan video line one?ERROR: forged")) << "a host's text cannot start a log line";
}

// The log keeps 120 bytes of the host's text and never half a character:
// one that fits stays whole, one that would cross the limit goes whole.
TEST_F(HostRewards, AWatchedVideosTextIsCutBetweenCharactersInTheLog) {
    // The cases are built around 118 bytes: adding "bc" or a 2-byte character gives exactly 120
    // and stays whole. With "b" before the 2-byte character the total is 121, so that character
    // goes entirely and 119 bytes remain. For 3- and 4-byte characters the run of letters is
    // shortened to 117 and 116 to reach 120 again. The ellipsis comes on top of the 120 bytes.
    const std::string a118(118, 'a'), more = "\u2026";
    struct Case {
        const char* what;
        std::string sent, logged;
    } cases[] = {
        {"short, ending in a 2-byte character", "Caf\u00e9", "Caf\u00e9"},
        {"ASCII at the limit", a118 + "bc", a118 + "bc"},
        {"ASCII past the limit", a118 + "bcd", a118 + "bc" + more},
        {"2 bytes ending at the limit", a118 + "\u00e9", a118 + "\u00e9"},
        {"2 bytes across the limit", a118 + "b\u00e9", a118 + "b" + more},
        {"3 bytes ending at the limit", a118.substr(1) + "\u20ac", a118.substr(1) + "\u20ac"},
        {"3 bytes across the limit", a118 + "\u20ac", a118 + more},
        {"4 bytes ending at the limit", a118.substr(2) + "\U0001F600", a118.substr(2) + "\U0001F600"},
        {"4 bytes across the limit", a118.substr(1) + "\U0001F600", a118.substr(1) + more},
    };
    for (const Case& c : cases) {
        // Empties the recent lines, so the count of one below concerns this case alone.
        session->log().takeRecent();
        hostCallback("OdgledaoVideoReklame", c.sent);
        std::vector<std::string> lines;
        for (auto& l : session->log().recent())
            if (l.starts_with(" Odgledan video ")) lines.push_back(l);
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_EQ(lines[0], " Odgledan video " + c.logged) << c.what;
    }
}

TEST_F(HostRewards, TheVideosSoundCallbacksLeaveTheVolumeAloneWhileSoundIsOff) {
    for (const char* zvuk : {"iskljucen", ""}) {
        store().setText(keys::zvuk, zvuk);
        // Half volume differs from both the 0 of muting and the 1 of restoring, so a write by
        // either callback would show.
        engine().audio().setMasterVolume(0.5f);
        hostCallback("UgasiZvukZaVideoReklame");
        EXPECT_EQ(volume(), 0.5f) << zvuk;
        hostCallback("UpaliZvukZaVideoReklame");
        EXPECT_EQ(volume(), 0.5f) << zvuk;
    }
}

TEST_F(HostRewards, AReportedVkShareWritesTheKeyPaysAndRefreshesAnOpenShop) {
    hostCallback("SherovaoNaVK");  // the shop is closed: no refresh, no error
    EXPECT_EQ(store().getText(keys::shareVK), "share");
    EXPECT_EQ(coins(), 200);
    EXPECT_FALSE(logHas("ERROR"));

    openShop();
    click("ShareVKDugme");  // the button pays too
    EXPECT_EQ(coins(), 300);
    // Lets the refresh from the button's own payment finish, so the label stands at 300 before the
    // next report and its change to 400 can only come from that report.
    wait(0.6);
    ASSERT_EQ(shop().ukupnoNovcica->text(), "300");
    hostCallback("SherovaoNaVK");
    EXPECT_EQ(coins(), 400);
    // The two waits bracket the half second: at 0.45 s the label is still old, at 0.55 s it is
    // new, though the store held 400 at once.
    wait(0.45);
    EXPECT_EQ(shop().ukupnoNovcica->text(), "300");
    wait(0.1);
    EXPECT_EQ(shop().ukupnoNovcica->text(), "400") << "refreshed 0.5 s after the report";
}

TEST_F(HostRewards, CallbacksTheHostMayNotMakeOrWithoutTextAreRefused) {
    struct Case {
        const char* method;
        MessageArg arg;
    };
    // The first four names are absent from the callback table, so they fail whatever their
    // argument. The last three name real callbacks and fail on the argument alone.
    const Case cases[] = {
        {"UpaliObicneReklame", std::string("x")},  // the game's own messages
        {"PrikaziBaner", std::string("x")},
        {"LoadScene", std::string("x")},
        {"ShowBanner", std::string("x")},          // the banner holder's text method
        {"OdgledaoVideoReklame", 100},             // not text
        {"OdgledaoVideoReklame", MessageArg{}},
        {"SherovaoNaVK", std::string("\xff\xfe")},  // not UTF-8
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(hostCallback(c.method, c.arg)) << c.method;
    }
    // Gives a delayed effect time to show before the checks that coins, store, host calls and
    // scene are unchanged.
    wait(0.5);
    EXPECT_EQ(coins(), 100);
    EXPECT_FALSE(store().has(keys::shareVK));
    EXPECT_EQ(calls("PrikaziReklame"), 0);
    EXPECT_EQ(engine().sceneName(), "glavna");
    // One log line for each of the seven cases, so no refusal is silent or logged twice.
    EXPECT_EQ(logCount("refused"), 7);
}

TEST_F(HostRewards, ATestDeviceReachesTheBannerRequestOnlyIfItLooksLikeOne) {
    // The unacceptable text goes first, while the flag is still off; after an accepted one the
    // flag would be on and prove nothing about the refusal.
    hostCallback("PodesiAdMobTestDevice", std::string("bad id; with blanks"));
    EXPECT_FALSE(flags::komunikacija::adMobTestDeviceActive);
    hostCallback("PodesiAdMobTestDevice", std::string("333422B3F7088CEC57E7E9C24342C760"));
    EXPECT_TRUE(logHas("Reklame Podesava Ad Mob Test: 333422B3F7088CEC57E7E9C24342C760"));
    EXPECT_TRUE(flags::komunikacija::adMobTestDeviceActive);
    EXPECT_EQ(std::string(flags::komunikacija::adMobTestDevice), "333422B3F7088CEC57E7E9C24342C760");
}

// With the desktop host: the real ads, drawn and closed.
class DesktopAds : public HostRewards {
protected:
    // Replaces the fixture's launch, so the session starts with the desktop host and host() below
    // has one to return.
    void SetUp() override { launchWith(app::HostKind::Desktop); }
    DesktopHost& host() { return *session->services().desktopHost(); }
    // A strip that was never created and one that exists but is inactive both count as not shown.
    bool stripShown() {
        Obj o = engine().find("HostScreen banner");
        return o && o->activeInHierarchy();
    }
};

TEST_F(DesktopAds, TheBannerIsRequestedHiddenAfterOneAndAHalfSecondsThenShownAndHidden) {
    // The device must be set before the banner is requested at 1.5 s, because the load line
    // checked below shows that the request carried it.
    hostCallback("PodesiAdMobTestDevice", std::string("TESTDEVICE1"));
    auto& banner = *engine().find(names::Komunikacija)->get<AdMobRegularBanner>();
    wait(1.4);
    EXPECT_FALSE(banner.bannerView);
    wait(0.2);
    ASSERT_TRUE(banner.bannerView);
    EXPECT_TRUE(logHas("desktop banner: loaded for a test device"));
    // The loaded event is checked only after another frame, separately from the creation of the
    // view.
    frames(1);
    EXPECT_TRUE(logHas("Banner HandleAdLoaded event received"));
    EXPECT_FALSE(stripShown()) << "hidden until the menu shows it";
    send(names::Komunikacija, msg::PrikaziBaner);
    frames(1);
    EXPECT_TRUE(stripShown());
    send(names::Komunikacija, msg::SkloniBaner);
    frames(1);
    EXPECT_FALSE(stripShown());
}

TEST_F(DesktopAds, InterstitialsAtMostOneEveryThirtySecondsOfRealTime) {
    send(names::Komunikacija, msg::UpaliObicneReklame);
    frames(1);
    EXPECT_EQ(host().fullScreen(), DesktopHost::FullScreen::Interstitial);
    EXPECT_TRUE(flags::komunikacija::prikazanChartBoost);
    backKey();  // the back key closes the ad, through the bridge
    frames(2);
    EXPECT_EQ(host().fullScreen(), DesktopHost::FullScreen::None);
    EXPECT_FALSE(flags::komunikacija::prikazanChartBoost);

    // Together with the few frames already run this stays under 30 s, so the next request must be
    // turned down before it reaches the host.
    waitReal(29);
    send(names::Komunikacija, msg::UpaliObicneReklame);
    EXPECT_TRUE(logHas("Zabranjen poziv reklame 30 sek"));
    waitReal(2);  // 31 s after the one shown
    send(names::Komunikacija, msg::UpaliObicneReklame);
    frames(1);
    EXPECT_EQ(calls("PrikaziReklame"), 2) << "requests at 0 s and 31 s reach the host, the one at 29 s does not";
    EXPECT_EQ(host().fullScreen(), DesktopHost::FullScreen::Interstitial);
}

TEST_F(DesktopAds, TwoReportsInARowCountTheWaitFromTheLater) {
    hostCallback("PrikazanaInterstitialReklama");
    waitReal(10);
    hostCallback("PrikazanaInterstitialReklama");
    waitReal(25);  // 35 s after the first report, 25 s after the second
    send(names::Komunikacija, msg::UpaliObicneReklame);
    // Counted from the first report, 35 s would have let this request through; zero calls shows
    // that the second report restarted the wait.
    EXPECT_EQ(calls("PrikaziReklame"), 0);
    // Brings the time since the second report to 30.2 s, just past the limit.
    waitReal(5.2);
    send(names::Komunikacija, msg::UpaliObicneReklame);
    EXPECT_EQ(calls("PrikaziReklame"), 1);
}

TEST_F(DesktopAds, InTheShopTheBackKeyClosesOnlyTheVideoAndAWholeVideoPaysOnReturn) {
    openShop();
    click("WatchDugme");
    frames(1);
    EXPECT_EQ(host().fullScreen(), DesktopHost::FullScreen::Video);
    EXPECT_EQ(volume(), 0.0f);

    backKey();
    frames(3);
    EXPECT_TRUE(shopOpen()) << "the back key closed the video, not the shop";
    EXPECT_EQ(host().fullScreen(), DesktopHost::FullScreen::None);
    EXPECT_EQ(coins(), 100) << "closed early: nothing paid";
    EXPECT_EQ(volume(), 1.0f);

    click("WatchDugme");
    // Long enough for the video to run to its end by itself, unlike the first one, which the back
    // key cut short.
    waitReal(5.1);
    frames(2);
    EXPECT_EQ(coins(), 200) << "watched to the end";
    EXPECT_EQ(volume(), 1.0f);
    // The coins are already stored by now; this wait is for the shop's label, which follows about
    // half a second later.
    wait(0.6);
    EXPECT_EQ(shop().ukupnoNovcica->text(), "200") << "the balance refreshes after the game resumes";
    backKey();
    EXPECT_FALSE(shopOpen()) << "with no ad up the back key leaves the shop";
}

}  // namespace

namespace {

using namespace platform;
using namespace zorvel;

// The back-key rule in every dialog with a back action: while the host reports
// a full-screen ad, the back key asks the host to close it and does nothing else.
class BackKeyRule : public testing_game::ServicesTest {};

TEST_F(BackKeyRule, EveryDialogYieldsToAFullScreenAd) {
    // Each number is the message argument that opens the dialog, paired with the object name to
    // look for afterwards.
    const std::pair<int, const char*> dialogs[] = {{0, "PocetniDijalog"}, {1, "KrajDijalog"},        {2, "DuelDijalog"},
                                                   {4, "IzborRibica"},    {5, "ShopDijalog"},        {6, "PodesavanjeDijalog"}};
    for (auto [number, name] : dialogs) {
        send(names::Dijalozi, msg::KojiDijalog, number);
        frames(1);
        ASSERT_TRUE(engine().find(name)) << name;
        // Drops the calls recorded so far, since opening a dialog or the previous round may have
        // left some and the list below must match exactly.
        hostCalls();
        // Set by hand with no ad behind it, so no host report clears it between the presses and
        // the second press meets the same state as the first.
        flags::komunikacija::prikazanChartBoost = true;
        for (int press = 0; press < 2; ++press) {
            InputFrame back;
            back.keysDown.push_back("Escape");
            frames(1, back);
            // A frame without the key separates the presses, so the second counts as a new press
            // and not as a held key.
            frames(1);
        }
        EXPECT_TRUE(engine().find(name)) << name << " stays where it is";
        EXPECT_EQ(hostCalls(), (std::vector<HostCall>{{"SkloniChartboost", "aaaa"}, {"SkloniChartboost", "aaaa"}}))
            << name << ": every press asks again until the host says the ad is gone";
        // Cleared before the next dialog is opened, so each round begins with no ad reported.
        flags::komunikacija::prikazanChartBoost = false;
    }
}

}  // namespace
