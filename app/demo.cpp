/*
 * Plays one round through the taps a player would make, then turns the outcome into text. The
 * order is fixed: loading screen, main menu, tutorial panel if one shows, flight, and a wait on
 * the game-over dialog. Each step before the flight waits a limited game time and ends the demo
 * with an error text when that runs out. playDemo fills the result, and describeDemo only formats
 * it, choosing by `flew` between the error and the summary.
 */
#include "app/demo.hpp"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "app/hands.hpp"
#include "app/round_probe.hpp"
#include "foundation/names.hpp"
#include "foundation/store_keys.hpp"
#include "round/kontrola_ribe.hpp"
#include "pilot/pilot.hpp"
#include "scenes/pilot_geometry.hpp"

namespace app {

using namespace platform;

namespace {

zorvel::KontrolaRibe* fishControl(Engine& e) {
    Obj fish = e.find(zorvel::names::SveRibe);
    return fish ? fish->get<zorvel::KontrolaRibe>() : nullptr;
}

// The tutorial panel of either layout that a first launch shows.
std::string shownTutorialPanel(Engine& e) {
    std::string found;
    e.forEachObject([&](GameObject& o) {
        if (found.empty() && o.activeInHierarchy() && o.name().find("Tutorijal") != std::string::npos &&
            o.name().find("Panel") != std::string::npos)
            found = o.name();
    });
    return found;
}

// For "obstacle R3" the prefix is 9 characters long, so character 9 gives the wall, R, and the
// rest from 10 on gives the slot: "a spike on the right wall, slot 3". A side letter other than L
// reads as right, and a cause of another form is returned as it is.
std::string describeCause(const std::string& cause) {
    if (cause == "stopped") return "the run was stopped during the flight";
    if (cause == "ceiling") return "the fish hit the ceiling";
    if (cause == "floor") return "the fish hit the floor";
    const std::string prefix = "obstacle ";
    if (cause.rfind(prefix, 0) == 0 && cause.size() > prefix.size() + 1)
        return std::string("a spike on the ") + (cause[prefix.size()] == 'L' ? "left" : "right") + " wall, slot " +
               cause.substr(prefix.size() + 1);
    return cause.empty() ? "the round ended" : cause;
}

}  // namespace

DemoResult playDemo(GameSession& session, int fps, double maxSeconds) {
    DemoResult r;
    Engine& e = session.engine();
    Hands p(e, fps);
    zorvel::Pilot pilot(scenes::pilotGeometry());

    if (!p.until([&] { return p.clickable("NastaviDugme"); }, 30)) {
        r.error = "the loading screen's continue button did not show";
        return r;
    }
    p.click("NastaviDugme");
    if (!p.until([&] { return p.clickable("StartDugme"); }, 10)) {
        r.error = "the main menu's Start did not show";
        return r;
    }
    p.idle(0.3);  // a player's glance at the menu
    p.click("StartDugme");
    // Start begins the round, or on a first launch opens the tutorial, whose panel begins it.
    const bool started = p.until(
        [&] {
            // Flight is tested first so that no panel is clicked once the round has begun. The
            // panel is looked for on each pass, since it may show some frames after Start.
            if (pilot.flying(e)) return true;
            const std::string panel = shownTutorialPanel(e);
            if (!panel.empty() && p.clickable(panel)) {
                p.idle(0.5);  // reading it
                p.click(panel);
            }
            return pilot.flying(e);
        },
        10);
    zorvel::KontrolaRibe* control = fishControl(e);
    if (!started || !control) {
        r.error = p.stopped() ? "stopped before the round began" : "the round did not start from the menu";
        return r;
    }

    // The probe goes on the fish before the flight loop, because its cause is asked for once the
    // loop ends.
    auto& probe = e.find(zorvel::names::SveRibe)->add<RoundProbe>();
    r.flew = true;
    const double start = p.now();
    float lastVx = e.find(zorvel::names::SveRibe)->get<Rigidbody>()->velocity().x;
    const Vec2 middle{static_cast<float>(session.config().screenWidth) / 2,
                      static_cast<float>(session.config().screenHeight) / 2};
    while (!p.stopped() && !zorvel::KontrolaRibe::KrajIgre && p.now() - start < maxSeconds) {
        InputFrame in;
        if (pilot.decide(e)) {
            in.pointerPressed = in.pointerReleased = true;
            in.pointerPosition = middle;
        }
        p.frame(in);
        // Skips the turn count for the frame that ended the round.
        if (zorvel::KontrolaRibe::KrajIgre) break;
        const float vx = e.find(zorvel::names::SveRibe)->get<Rigidbody>()->velocity().x;
        // A wall touch is a change of sign between two non-zero speeds. Zeros are passed over and
        // lastVx keeps the last real speed: 3, 0, -3 counts one touch, and 3, 0, 3 counts none.
        if (vx != 0 && lastVx != 0 && (vx > 0) != (lastVx > 0)) ++r.walls;
        if (vx != 0) lastVx = vx;
    }
    r.seconds = p.now() - start;
    // The names cross here: the control's `progress` is the score, and its `score` is the coins.
    r.score = control->progress;
    r.coins = control->score;
    // With the round neither ended nor stopped, only the time limit can have ended the loop.
    r.cutOff = !zorvel::KontrolaRibe::KrajIgre && !p.stopped();
    r.cause = p.stopped() ? "stopped" : r.cutOff ? "" : probe.cause();
    // The game-over dialog shows and the round's score is saved.
    p.idle(1.5);
    r.best = session.store().getInt(zorvel::keys::score);
    return r;
}

std::string describeDemo(const DemoResult& r, std::uint32_t seed) {
    std::ostringstream s;
    if (!r.flew) {
        s << "demo: no round was flown: " << r.error << '\n';
        return s.str();
    }
    s << "demo round flown by the built-in pilot from the main menu (seed " << seed << ")\n";
    s << "  score  " << r.score << " (best " << r.best << ")\n";
    s << "  coins  " << r.coins << '\n';
    s << "  walls  " << r.walls << '\n';
    s << "  time   " << std::fixed << std::setprecision(1) << r.seconds << " s\n";
    s << "  ended  " << (r.cutOff ? "still flying when the demo's time ran out" : describeCause(r.cause)) << '\n';
    return s.str();
}

}  // namespace app
