// The dialog switcher and the button protocol, played through the engine.

#include "foundation/shared_flags.hpp"
#include "platform/anim/animation.hpp"
#include "tests/dialog_fixture.hpp"

namespace {

using namespace zorvel;
using testing_game::DialogSteps;
using testing_game::DialogTest;
using testing_game::spyOn;

class DialogProtocolTest : public DialogTest {};

TEST_F(DialogProtocolTest, SwitchingClosesEarlierDialogsBeforeTheChosenOpensAndLaterOnesAfter) {
    ASSERT_EQ(switcher().dijalozi.size(), 9u);
    EXPECT_EQ(shown(), (std::vector<int>{0})) << "the fish opens the main menu";
    std::vector<std::string> steps;
    for (int i = 0; i < 9; ++i) {
        auto& rec = dialogObject(i).add<DialogSteps>();
        rec.out = &steps;
        rec.number = i;
    }
    steps.clear();  // the open menu's recorder wakes at once

    open(6);
    EXPECT_EQ(steps, (std::vector<std::string>{"off 0", "on 6"}));
    steps.clear();
    open(0);
    EXPECT_EQ(steps, (std::vector<std::string>{"on 0", "off 6"}));
    EXPECT_EQ(shown(), (std::vector<int>{0}));

    for (int outside : {9, -1}) {
        open(4);
        open(outside);
        EXPECT_TRUE(shown().empty()) << outside;
    }
    open(2);
    send(names::Dijalozi, msg::UgasiSveDijaloge);
    EXPECT_TRUE(shown().empty());
}

TEST_F(DialogProtocolTest, ReleaseOffTheButtonOrOverAnotherSpringsItBackAndDoesNothing) {
    open(5);
    const auto back = pointOf("BackDugme");
    auto scale = [&] { return engine().find("BackDugme")->transform().localScale().x; };

    pressAt(back);
    frames(10);
    EXPECT_LT(scale(), 0.95f) << "held down";
    releaseAt({back.x, back.y - 300});  // over the veil, not a button
    frames(10);
    EXPECT_FLOAT_EQ(scale(), 1.0f) << "sprung back";
    wait(0.5);
    EXPECT_EQ(shown(), (std::vector<int>{5}));

    // A press on nothing and a release on the button is no click either.
    pressAt({back.x, back.y - 300});
    releaseAt(back);
    wait(0.5);
    EXPECT_EQ(shown(), (std::vector<int>{5}));
}

TEST_F(DialogProtocolTest, ClickActsAfterItsWaitAndAClosingButtonActsOnceForTwoQuickClicks) {
    open(5);
    auto& dialogs = spyOn(engine(), names::Dijalozi);
    click("BackDugme");
    click("BackDugme");
    wait(0.25);
    EXPECT_EQ(shown(), (std::vector<int>{5})) << "nothing before 0.34 s";
    EXPECT_TRUE(dialogs.got.empty());
    wait(0.3);
    EXPECT_EQ(shown(), (std::vector<int>{0}));
    wait(0.5);
    EXPECT_EQ(dialogs.got, (std::vector<std::string>{"KojiDijalog 0"})) << "the second wait ended with its dialog";
}

TEST_F(DialogProtocolTest, BackKeyYieldsToAFullScreenAdThenActsAtOnce) {
    // The bridge on "Komunikacija" asks the host to close the ad.
    auto asked = [&] {
        int n = 0;
        for (auto& [method, arg] : session->host().calls()) n += method == "SkloniChartboost";
        return n;
    };
    open(4);
    flags::komunikacija::prikazanChartBoost = true;
    backKey();
    backKey();
    EXPECT_EQ(asked(), 2) << "each press asks again until the host says the ad is gone";
    EXPECT_EQ(shown(), (std::vector<int>{4}));

    flags::komunikacija::prikazanChartBoost = false;
    backKey();
    EXPECT_EQ(shown(), (std::vector<int>{0})) << "at once, no wait";
    EXPECT_EQ(asked(), 2);
}

TEST_F(DialogProtocolTest, ClosingADialogDuringItsWaitCancelsTheAction) {
    open(5);
    auto& dialogs = spyOn(engine(), names::Dijalozi);
    click("BackDugme");
    open(6);
    dialogs.got.clear();
    wait(0.6);
    EXPECT_TRUE(dialogs.got.empty());
    EXPECT_EQ(shown(), (std::vector<int>{6}));
}

}  // namespace
