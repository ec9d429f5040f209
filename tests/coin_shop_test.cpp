// The coin shop, dialog 5: its buttons through the host, the keys and coins
// they write, the balance refreshes and the back key.

#include <gtest/gtest.h>

#include <limits>

#include "foundation/shared_flags.hpp"
#include "foundation/store_keys.hpp"
#include "platform/render/camera.hpp"
#include "services/shop_dijalog.hpp"
#include "tests/services_fixture.hpp"

namespace {

using namespace platform;
using namespace zorvel;

// Drives the shop dialog as a player would, by messages, clicks and the back key, and compares
// three things: the calls the host received, the values in the store and the balance label. The
// label is separate from the stored coins. A paying button updates it at once, while a report, a
// resume or a video reward brings it up to date about half a second later. Each test starts with
// the dialog already open.
class CoinShop : public testing_game::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        open();
    }
    void open() {
        send(names::Dijalozi, msg::KojiDijalog, 5);
        frames(1);
    }
    bool isOpen() { return static_cast<bool>(engine().find(names::ShopDijalog)); }
    std::string coinsShown() { return shop().ukupnoNovcica->text(); }
    int coins() { return store().getInt(keys::pomoci); }
};

TEST_F(CoinShop, OpeningMarksTheLikesAndShowsTheBalance) {
    EXPECT_EQ(store().getText(keys::lajkFace), "lajkovao");
    EXPECT_EQ(store().getText(keys::shareFace), "lajkovao");
    EXPECT_EQ(coinsShown(), "100");
}

TEST_F(CoinShop, EachSocialButtonCallsTheHostWritesItsKeyAndPaysAHundred) {
    struct Case {
        const char* button;
        const char* method;
        std::string_view key;
        const char* value;
    };
    const Case cases[] = {
        {"LikeDugme", "lajkovao", keys::lajkFace, "lajkovao"},
        {"TweetDugme", "twitowao", keys::twitt, "twitovao"},
        {"ShareFaceDugme", "SherujNaFace", keys::shareFace, "shareFace"},
        {"ShareVKDugme", "SherujNaVK", keys::shareVK, "shareVK"},
        {"LikeVKDugme", "lajkovaoVK", keys::Likevk, "lajkovaoa"},
    };
    for (const Case& c : cases) {
        // Reading the calls also empties the list, so the comparison after the click sees that
        // click's call alone.
        hostCalls();
        // Taken anew for each button because the payments add up: from 100 coins, the five buttons
        // lead to 600.
        const int before = coins();
        click(c.button);
        EXPECT_EQ(hostCalls(), (std::vector<HostCall>{{c.method, "aaaa"}})) << c.button;
        // The face share key already holds "lajkovao" from the opening, so finding "shareFace"
        // here shows that the click overwrote it.
        EXPECT_EQ(store().getText(c.key), c.value) << c.button;
        EXPECT_EQ(coins(), before + 100) << c.button;
        EXPECT_EQ(coinsShown(), std::to_string(coins())) << c.button << ": the balance shown follows at once";
    }
    send(names::Dijalozi, msg::KojiDijalog, 0);
    open();
    EXPECT_EQ(store().getText(keys::shareFace), "lajkovao") << "reopening marks the share again";
    EXPECT_EQ(coinsShown(), std::to_string(coins())) << "and shows the balance at once";
}

TEST_F(CoinShop, AFailingHostCallPaysNothingAndWritesNothing) {
    // The key and the coins must depend on the host call succeeding; the opening does not write
    // this key, so its absence shows that the click wrote nothing.
    testHost().fail("twitowao");
    click("TweetDugme");
    EXPECT_EQ(coins(), 100);
    EXPECT_FALSE(store().has(keys::twitt));
    EXPECT_TRUE(logHas("ERROR:")) << "the failure ends the step and is logged";
}

TEST_F(CoinShop, PaymentsSaturateAtTheLargestBalance) {
    // A payment of 100 would go 50 past the limit, so the balance must stop there instead of
    // wrapping to a negative number.
    store().setInt(keys::pomoci, std::numeric_limits<std::int32_t>::max() - 50);
    click("LikeDugme");
    EXPECT_EQ(coins(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(CoinShop, WatchAsksTheHostForAVideoAndNothingElse) {
    hostCalls();  // the bridge's start-up call
    click("WatchDugme");
    EXPECT_TRUE(logHas("Watch Dugme"));
    EXPECT_EQ(hostCalls(), (std::vector<HostCall>{{"PustiVideoReklame", "aaaa"}}));
    EXPECT_EQ(coins(), 100) << "the host pays through its callback";
}

TEST_F(CoinShop, TheBalanceRefreshesHalfASecondAfterAReportOrAResume) {
    // Written straight to the store, behind the dialog's back, so the label still shows 100 until
    // a refresh reads it.
    store().setInt(keys::pomoci, 350);
    send(names::ShopDijalog, msg::PodesiEkrane);
    // The two waits bracket the delay: nothing at 0.45 seconds, the new balance by 0.55.
    wait(0.45);
    EXPECT_EQ(coinsShown(), "100");
    wait(0.1);
    EXPECT_EQ(coinsShown(), "350");

    store().setInt(keys::pomoci, 450);
    engine().pause(true);
    // Longer than the refresh delay, so a refresh wrongly started by the pause would show 450 by
    // now.
    wait(1);
    EXPECT_EQ(coinsShown(), "350") << "going into a pause does nothing";
    engine().pause(false);
    wait(0.55);
    EXPECT_EQ(coinsShown(), "450");
}

// A desktop host plays the video without pausing the game: the paid reward
// alone brings the label up to date.
TEST_F(CoinShop, AWatchedVideoShowsItsRewardWithoutAResume) {
    // Delivers the host's callback directly, with no pause or resume around it; the reward takes
    // the starting 100 coins to 200.
    engine().hostCallbacks().deliver(engine(), names::Komunikacija, "OdgledaoVideoReklame", std::string("desktop"));
    EXPECT_EQ(coins(), 200);
    wait(0.55);
    EXPECT_EQ(coinsShown(), "200");
}

TEST_F(CoinShop, TheBackKeyLeavesForTheMenuUnlessAFullScreenAdIsUp) {
    flags::komunikacija::prikazanChartBoost = true;
    backKey();
    EXPECT_TRUE(isOpen()) << "the ad is closed first";
    // The flag is shared state set by hand here, so it must be cleared before the second key press
    // can close the dialog.
    flags::komunikacija::prikazanChartBoost = false;
    backKey();
    EXPECT_FALSE(isOpen());
    open();
    click("BackDugme");
    EXPECT_FALSE(isOpen());
}

}  // namespace
