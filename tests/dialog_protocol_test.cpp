// The dialog switcher and the button protocol, played through the engine.

#include <algorithm>

#include "foundation/shared_flags.hpp"
#include "foundation/store_keys.hpp"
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
    open(6);
    const auto back = pointOf("BackDugme");
    auto scale = [&] { return engine().find("BackDugme")->transform().localScale().x; };

    pressAt(back);
    frames(10);
    EXPECT_LT(scale(), 0.95f) << "held down";
    releaseAt({back.x, back.y - 300});  // over the veil, not a button
    frames(10);
    EXPECT_FLOAT_EQ(scale(), 1.0f) << "sprung back";
    wait(0.5);
    EXPECT_EQ(shown(), (std::vector<int>{6}));

    // A press on nothing and a release on the button is no click either.
    pressAt({back.x, back.y - 300});
    releaseAt(back);
    wait(0.5);
    EXPECT_EQ(shown(), (std::vector<int>{6}));
}

TEST_F(DialogProtocolTest, ClickActsAfterItsWaitAndAClosingButtonActsOnceForTwoQuickClicks) {
    open(6);
    auto& dialogs = spyOn(engine(), names::Dijalozi);
    click("BackDugme");
    click("BackDugme");
    wait(0.25);
    EXPECT_EQ(shown(), (std::vector<int>{6})) << "nothing before 0.34 s";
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
    open(6);
    flags::komunikacija::prikazanChartBoost = true;
    backKey();
    backKey();
    EXPECT_EQ(asked(), 2) << "each press asks again until the host says the ad is gone";
    EXPECT_EQ(shown(), (std::vector<int>{6}));

    flags::komunikacija::prikazanChartBoost = false;
    backKey();
    EXPECT_EQ(shown(), (std::vector<int>{0})) << "at once, no wait";
    EXPECT_EQ(asked(), 2);
}

TEST_F(DialogProtocolTest, ClosingADialogDuringItsWaitCancelsTheAction) {
    open(6);
    auto& dialogs = spyOn(engine(), names::Dijalozi);
    click("BackDugme");
    open(1);
    dialogs.got.clear();
    wait(0.6);
    EXPECT_TRUE(dialogs.got.empty());
    EXPECT_EQ(shown(), (std::vector<int>{1}));
}

// Every dialog on the plain protocol through its cases (a dialog with
// departures of its own, such as the fish selection's two cameras, tests them
// beside its own behaviour). `closing` acts by closing its dialog (two quick
// clicks act once), `staying` leaves it open (two quick clicks act twice);
// each action is seen as one line of `mark` in the record of messages and
// log lines.
struct ProtocolCase {
    int number;
    const char* closing;
    const char* closingMark;
    const char* staying;  // "" when the dialog has none
    const char* stayingMark;
    const char* other;    // a second button to slide to, "" when there is one button only
};

const ProtocolCase kCases[] = {
    {0, "ShopDugme", "Dijalozi.KojiDijalog 5", "LeaderBoardDugme", "log Leader Board Dugme", "PodesavanjaDugme"},
    // Every load of the main scene opens the menu: a restart shows as "KojiDijalog 0".
    {1, "RestartDugme", "Dijalozi.KojiDijalog 0", "ShareDugme", "log Share Dugme", "ShareDugme"},
    {6, "BackDugme", "Dijalozi.KojiDijalog 0", "", "", "SoundDugme"},
};

class EveryDialog : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        watch();
    }
    void watch() {
        session->app().setCacheFolder(::testing::TempDir());
        engine().setMessageObserver([this](const platform::GameObject& target, std::string_view m, const platform::MessageArg& a) {
            if (target.name() != names::Zvuci) record.push_back(target.name() + "." + std::string(m) + (platform::shapeOf(a) == platform::ArgShape::None ? "" : " " + platform::describeArg(a)));
        });
    }
    // Messages and log lines since the last call.
    std::vector<std::string> take() {
        for (auto& l : session->log().takeRecent()) record.push_back("log " + l);
        return std::exchange(record, {});
    }
    // The messages of a record, without its log lines (the host bridge's own come and go).
    static std::vector<std::string> messagesIn(const std::vector<std::string>& r) {
        std::vector<std::string> out;
        for (auto& l : r)
            if (l.rfind("log ", 0) != 0) out.push_back(l);
        return out;
    }
    static int count(const std::vector<std::string>& r, std::string_view mark) {
        return static_cast<int>(std::count(r.begin(), r.end(), mark));
    }
    void openFresh(int n) {
        launch();
        watch();
        open(n);
        take();
    }
    std::vector<std::string> record;
};

TEST_F(EveryDialog, QuickClicksSlidesAndTheBackKeyUnderAFullScreenAd) {
    for (const ProtocolCase& c : kCases) {
        SCOPED_TRACE("dialog " + std::to_string(c.number));

        openFresh(c.number);
        click(c.closing);
        click(c.closing);
        wait(1.0);
        EXPECT_EQ(count(take(), c.closingMark), 1) << c.closing << " closes its dialog: the second wait ends with it";

        if (*c.staying) {
            openFresh(c.number);
            click(c.staying);
            click(c.staying);
            wait(1.0);
            EXPECT_EQ(count(take(), c.stayingMark), 2) << c.staying << " leaves its dialog open";
            EXPECT_EQ(shown(), (std::vector<int>{c.number}));
        }

        // Slide off onto nothing, and from one button to another: no action.
        openFresh(c.number);
        const auto from = pointOf(c.closing);
        pressAt(from);
        releaseAt({from.x, 5});
        if (*c.other) {
            pressAt(from);
            releaseAt(pointOf(c.other));
        }
        wait(1.0);
        const auto slid = take();
        EXPECT_EQ(messagesIn(slid), std::vector<std::string>{});
        if (*c.stayingMark) {
            EXPECT_EQ(count(slid, c.stayingMark), 0);
        }
        EXPECT_EQ(shown(), (std::vector<int>{c.number}));
        EXPECT_FLOAT_EQ(engine().find(c.closing)->transform().localScale().x, 1.0f) << "sprung back";

        // The back key while a full-screen ad is reported only asks the host to close it.
        openFresh(c.number);
        session->host().take();
        flags::komunikacija::prikazanChartBoost = true;
        backKey();
        wait(0.5);
        const auto calls = session->host().take();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].method, "SkloniChartboost");
        EXPECT_EQ(messagesIn(take()), std::vector<std::string>{"Komunikacija.SkloniChartboost"})
            << "the dialog only asked the bridge, by message, and did nothing of its own";
        EXPECT_EQ(shown(), (std::vector<int>{c.number}));
        flags::komunikacija::prikazanChartBoost = false;
    }
}

}  // namespace
