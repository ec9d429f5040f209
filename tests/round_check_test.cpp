// Round recordings and their check: a round the pilot flies from the menu,
// the first of a launch and one after a restart, is accepted with its score;
// each kind of tampering is refused with its own verdict.

#include <gtest/gtest.h>

#include <sstream>

#include "app/hands.hpp"
#include "app/round_check.hpp"
#include "app/session.hpp"
#include "foundation/names.hpp"
#include "round/kontrola_ribe.hpp"
#include "pilot/pilot.hpp"
#include "scenes/pilot_geometry.hpp"

namespace {

// The score stays -1 until the fish's own progress is copied in, so a round that was never flown
// cannot pass for one that ended at zero.
struct FlownRound {
    platform::Recording recording;
    int score = -1;
};

// From the main menu: Start (and the tutorial's panel on a first launch),
// the pilot's flight to the death, then a few frames of the game over.
FlownRound flyFromMenu(app::GameSession& s, app::Hands& hands) {
    // Both rounds share one session and one pair of hands, while the pilot is built afresh for
    // each flight.
    platform::Engine& e = s.engine();
    zorvel::Pilot pilot(scenes::pilotGeometry());
    // EXPECT rather than ASSERT, because a fatal gtest assertion can only stand in a function that
    // returns void; when the button never shows, the failure is noted and the flight still goes
    // on.
    EXPECT_TRUE(hands.until([&] { return hands.clickable("StartDugme"); }, 10));
    hands.idle(0.3);
    hands.startRound([&] { return pilot.flying(e); });
    // KrajIgre is static, so the stop condition needs no fish object. The last argument, 60 * 600
    // = 36000, bounds the flight should the pilot never die.
    hands.flyUntil([&] { return pilot.decide(e); }, []() -> bool { return zorvel::KontrolaRibe::KrajIgre; }, 60 * 600);
    FlownRound r;
    // Recording and score are both taken here, after the death and before anyone presses
    // RestartDugme. They are copied by value, so they outlive the session.
    r.recording = s.rounds().current();
    r.score = e.find(zorvel::names::SveRibe)->get<zorvel::KontrolaRibe>()->progress;
    return r;
}

// Two rounds of one launch: the second after the game over's Play again.
struct TwoRounds {
    FlownRound first, second;
};

// The rounds are flown once, on the first call, and every test in the process then reads the same
// pair, so the order of the tests does not matter. The reference is const: a test that wants to
// alter a round must copy it first.
const TwoRounds& twoRounds() {
    static const TwoRounds rounds = [] {
        app::SessionConfig c;
        c.seed = 11;
        // With the loading screen on, NastaviDugme has to be clicked before the menu's StartDugme
        // can be waited for.
        c.loadingScreen = true;
        c.echoLog = false;
        app::GameSession s(c);
        app::Hands hands(s.engine(), 60);
        hands.until([&] { return hands.clickable("NastaviDugme"); }, 30);
        hands.click("NastaviDugme");
        TwoRounds t;
        t.first = flyFromMenu(s, hands);
        // Still the same session: the second round is reached through the restart button, which
        // leads back to the menu that flyFromMenu waits for.
        hands.until([&] { return hands.clickable("RestartDugme"); }, 5);
        hands.click("RestartDugme");
        t.second = flyFromMenu(s, hands);
        return t;
    }();
    return rounds;
}

TEST(RoundCheck, RoundsFlownFromTheMenuAreAcceptedWithTheirScores) {
    const TwoRounds& t = twoRounds();
    for (const FlownRound* r : {&t.first, &t.second}) {
        ASSERT_GT(r->score, 0);
        // A precondition of acceptance: the tampering table below resets the recording's clock and
        // expects NoRound for it.
        ASSERT_TRUE(r->recording.beginsAtLoad());
        const app::CheckResult c = app::checkRound(r->recording, r->score, {});
        EXPECT_EQ(c.verdict, app::Verdict::Accepted) << c.detail;
        EXPECT_EQ(c.score, r->score);
    }
    // The two rounds were seeded apart.
    EXPECT_NE(t.first.recording.seed, t.second.recording.seed);
}

TEST(RoundCheck, TheTextFormKeepsEverythingTheCheckNeeds) {
    const FlownRound& r = twoRounds().second;
    std::ostringstream text;
    r.recording.write(text);
    // The text goes straight to the checker instead of being read back here, so parsing and
    // checking are covered in one call.
    const app::CheckResult c = app::checkRoundText(text.str(), r.score, {});
    EXPECT_EQ(c.verdict, app::Verdict::Accepted) << c.detail;
}

TEST(RoundCheck, TamperedRoundsAreRefusedEachWithItsOwnVerdict) {
    const FlownRound& good = twoRounds().first;
    using V = app::Verdict;
    // Each change may edit the recording, the claimed score or the limits, in place; whatever it
    // leaves alone stays as in the accepted round.
    struct Case {
        const char* what;
        std::function<void(platform::Recording&, int&, app::CheckLimits&)> change;
        V verdict;
    };
    const std::vector<Case> cases = {
        {"score claimed one higher", [](auto&, int& score, auto&) { ++score; }, V::Score},
        {"one input frame moved on",
         [](platform::Recording& r, int&, auto&) {
             // Searches from the end for the last press, since the final entries may be something
             // other than a press.
             auto tap = r.inputs.rbegin();
             while (tap != r.inputs.rend() && !tap->second.pointerPressed) ++tap;
             // Inside the lambda this returns from the lambda only; the loop would still check the
             // unaltered round and report a second failure.
             ASSERT_NE(tap, r.inputs.rend());
             // The input and its frame are copied out first, as erasing the entry leaves the
             // iterator unusable. A press at frame 900 ends up at 901, replacing anything recorded
             // there.
             auto in = tap->second;
             const long at = tap->first;
             r.inputs.erase(at);
             r.inputs[at + 1] = in;
         },
         V::Diverged},
        {"another version", [](platform::Recording& r, int&, auto&) { r.version = "0.0.1"; }, V::Version},
        {"other assets", [](platform::Recording& r, int&, auto&) { r.assets = "0000000000000000"; }, V::Version},
        {"another frame rate", [](platform::Recording& r, int&, auto&) { r.fps = 30; }, V::Timing},
        {"doubled frame steps (slow motion)",
         [](platform::Recording& r, int&, auto&) {
             // Steps are written for every frame while fps stays as it was, so the declared rate
             // looks right and only the steps give the change away.
             for (long f = 1; f <= r.frames; ++f) r.steps[f] = 2.0 / 60;
         },
         V::Timing},
        {"one frame step of a second", [](platform::Recording& r, int&, auto&) { r.steps[5] = 1.0; }, V::Timing},
        {"a screen beyond the game's", [](platform::Recording& r, int&, auto&) { r.width = 10000; }, V::Timing},
        {"more game time than real time",
         [](platform::Recording& r, int&, app::CheckLimits& l) { l.realSeconds = r.gameSeconds() / 2; }, V::Timing},
        {"longer than the board takes", [](auto&, int&, app::CheckLimits& l) { l.maxGameSeconds = 5; }, V::TooLong},
        {"cut off before the death",
         [](platform::Recording& r, int&, auto&) {
             // Frames, digests and inputs are cut together, 2000 frames becoming 1800 in all
             // three, so the recording stays consistent. Dropping digests alone would be
             // Malformed, as the next case shows, and not NoRound.
             r.frames -= 200;
             r.digests.resize(static_cast<std::size_t>(r.frames));
             std::erase_if(r.inputs, [&](auto& kv) { return kv.first > r.frames; });
         },
         V::NoRound},
        {"a digest missing", [](platform::Recording& r, int&, auto&) { r.digests.pop_back(); }, V::Malformed},
        {"begun mid-round", [](platform::Recording& r, int&, auto&) { r.flags["PocetniDijalog.obicnaIgra"] = "true"; },
         V::NoRound},
        {"not from a scene load", [](platform::Recording& r, int&, auto&) { r.clock.reset(); }, V::NoRound},
        {"another seed", [](platform::Recording& r, int&, auto&) { r.seed += 1; }, V::Diverged},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the changes from piling up and leaves the shared round
        // intact for the other tests.
        platform::Recording r = good.recording;
        int score = good.score;
        app::CheckLimits limits;
        c.change(r, score, limits);
        const app::CheckResult result = app::checkRound(r, score, limits);
        // Comparing the words makes a mismatch readable in the test output, and the std::string
        // makes it a comparison of text.
        EXPECT_EQ(app::verdictWord(result.verdict), std::string(app::verdictWord(c.verdict))) << c.what << ": " << result.detail;
    }
}

TEST(RoundCheck, DamagedTextIsMalformed) {
    std::ostringstream text;
    // The halves are taken from a round that is accepted when whole, so the cut alone accounts for
    // the refusal.
    twoRounds().first.recording.write(text);
    const std::string whole = text.str();
    for (const std::string& damaged : {whole.substr(0, whole.size() / 2), std::string("{\"not\": 1}"), std::string()})
        EXPECT_EQ(app::checkRoundText(damaged, 1, {}).verdict, app::Verdict::Malformed);
}

}  // namespace
