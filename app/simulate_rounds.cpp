/*
 * Plays whole rounds of the game with the built-in pilot at a fixed frame step and reports them as
 * CSV rows or a text summary. playRounds hands playRound to the worker threads, one call for each
 * index, and every call builds its own session, engine and pilot. Results come back in index order
 * whichever thread finished first. The two writers only read the finished results, and both rely
 * on the cause text that playRound settles at the end of a round.
 */
#include <iomanip>
#include <map>
#include <ostream>

#include "app/round_probe.hpp"
#include "app/session.hpp"
#include "app/simulate.hpp"
#include "app/simulate_parts.hpp"
#include "foundation/names.hpp"
#include "round/kontrola_ribe.hpp"
#include "round/obstacle_bands.hpp"
#include "pilot/pilot.hpp"
#include "scenes/pilot_geometry.hpp"

namespace app {

using namespace simulation;

// The frames run before the lookup, so the caller gets the fish of a scene that has already been
// stepped. The result can be empty, and playRound tests for that.
platform::Obj mainSceneFish(platform::Engine& e) {
    e.loadScene(zorvel::scene::glavna);
    e.applyPendingLoad();
    e.frame(kFrame);
    e.frame(kFrame);
    return e.find(zorvel::names::SveRibe);
}

RoundResult playRound(std::uint32_t seed, int index, double maxSeconds) {
    SessionConfig c;
    c.seed = seed;
    c.echoLog = false;
    GameSession session(c);
    platform::Engine& e = session.engine();
    RoundResult r;
    // Set before the early return below, so a round without a fish can still be told apart by its
    // index and seed.
    r.index = index;
    r.seed = seed;
    platform::Obj fish = mainSceneFish(e);
    auto* control = fish ? fish->get<zorvel::KontrolaRibe>() : nullptr;
    if (!control) {
        r.cause = "no fish";
        return r;
    }
    // Attached before the message that starts the round, so the probe is in place from the first
    // frame played.
    auto& probe = fish->add<RoundProbe>();
    e.send(fish, zorvel::msg::PodesiPrviPut);

    zorvel::Pilot pilot(scenes::pilotGeometry());
    // The limit counts engine time from here, leaving out the frames spent on setting up the
    // scene. It is tested before each frame, so a round can run past it by a step.
    const double start = e.time().time();
    while (!zorvel::KontrolaRibe::KrajIgre && e.time().time() - start < maxSeconds) {
        platform::InputFrame in;
        if (pilot.decide(e)) {
            // The input is built anew on each pass, so a press lasts one frame unless the pilot
            // decides on another.
            in.pointerPressed = true;
            in.pointerPosition = platform::Vec2{static_cast<float>(c.screenWidth) / 2, static_cast<float>(c.screenHeight) / 2};
        }
        e.frame(kFrame, in);
    }
    r.seconds = e.time().time() - start;
    r.score = control->progress;
    r.coins = control->score;
    // Looked up from the final progress, not measured. writeSummary takes its bands from the same
    // function, which is why it can compare these floats exactly.
    r.speed = zorvel::obstacleBand(control->progress).speed;
    // If the flag is still unset, the loop ended on the time limit and the round counts as alive.
    r.cause = zorvel::KontrolaRibe::KrajIgre ? probe.cause() : "alive";
    if (r.cause.empty()) r.cause = "unknown";
    return r;
}

std::vector<RoundResult> playRounds(const SimulateOptions& o) {
    // A round's seed is worked out from the run's seed and its index alone, so the number of
    // workers has no part in it.
    return playInOrder<RoundResult>(o.rounds, workerCount(o, o.rounds),
                                    [&](int i) { return playRound(gameSeed(o.seed, i), i, o.maxSeconds); });
}

void writeCsv(const std::vector<RoundResult>& results, std::ostream& out) {
    out << "index,seed,score,coins,seconds,speed,cause\n";
    for (auto& r : results)
        out << r.index << ',' << r.seed << ',' << r.score << ',' << r.coins << ',' << std::fixed << std::setprecision(3)
            << r.seconds << ',' << std::setprecision(2) << r.speed << ',' << r.cause << '\n'
            << std::defaultfloat;
}

void writeSummary(const std::vector<RoundResult>& results, const SimulateOptions& o, double wallSeconds, std::ostream& out) {
    const std::size_t n = results.size();
    // The division by n and scores.back() further down both need at least one round.
    if (n == 0) {
        out << "no rounds played\n";
        return;
    }
    std::vector<int> scores, coins;
    std::vector<double> lengths;
    double gameSeconds = 0;
    std::map<std::string, int> causes;
    for (auto& r : results) {
        scores.push_back(r.score);
        coins.push_back(r.coins);
        lengths.push_back(r.seconds);
        gameSeconds += r.seconds;
        const bool obstacle = r.cause.rfind("obstacle", 0) == 0;
        ++causes[obstacle ? "obstacle" : r.cause];
    }
    // percentile() picks by position and expects sorted input. These are copies, so the caller's
    // results keep their order.
    std::sort(scores.begin(), scores.end());
    std::sort(coins.begin(), coins.end());
    std::sort(lengths.begin(), lengths.end());
    auto pct = [&](int k) { return 100.0 * k / static_cast<double>(n); };
    out << std::fixed << std::setprecision(1);
    // The floor of 1e-9 avoids a division by zero, and the casts drop the fraction: 500 rounds in
    // 4 s print as 125 rounds per second.
    out << "simulated " << n << " rounds (seed " << o.seed << ") in " << wallSeconds << " s: "
        << static_cast<long long>(static_cast<double>(n) / std::max(wallSeconds, 1e-9)) << " rounds per second, "
        << static_cast<long long>(gameSeconds / std::max(wallSeconds, 1e-9)) << "x real time\n";
    out << "score    ";
    for (double p : {0.10, 0.25, 0.50, 0.75, 0.90, 0.99})
        out << " p" << static_cast<int>(p * 100) << ' ' << percentile(scores, p);
    out << "  max " << scores.back() << '\n';
    double coinSum = 0;
    for (int c : coins) coinSum += c;
    out << "coins     mean " << coinSum / static_cast<double>(n) << " per round, p50 " << percentile(coins, 0.5) << ", p90 "
        << percentile(coins, 0.9) << '\n';
    out << "length    p50 " << percentile(lengths, 0.5) << " s, p90 " << percentile(lengths, 0.9) << " s\n";
    // How far into the speed bands rounds get: the share that reached each one.
    std::vector<float> speeds;
    // Notes a speed only where it differs from the one before, so scores with speeds 3, 3, 4 give
    // the bands 3 and 4. Bands that begin above score 200 are not listed.
    for (int score = 0; score <= 200; ++score) {
        const float sp = zorvel::obstacleBand(score).speed;
        if (speeds.empty() || speeds.back() != sp) speeds.push_back(sp);
    }
    out << "speed    ";
    for (float sp : speeds) {
        int reached = 0;
        // A round counts for every band up to its final speed, so the shares overlap: with final
        // speeds 3, 3, 4 and 5, band 4 shows 50.0%.
        for (auto& r : results) reached += r.speed >= sp;
        out << "  " << std::setprecision(2) << sp << ": " << std::setprecision(1) << pct(reached) << '%';
    }
    out << "  (share of rounds reaching each band)\n";
    out << "deaths   ";
    for (auto& [cause, count] : causes) out << "  " << cause << ' ' << pct(count) << '%';
    out << '\n';
    // Obstacle deaths by wall and slot, slot 0 at the top.
    for (const char wall : {'L', 'R'}) {
        std::vector<int> bySlot;
        for (auto& r : results) {
            const std::string prefix = std::string("obstacle ") + wall;
            if (r.cause.rfind(prefix, 0) != 0) continue;
            long long slot = 0;
            // What follows the wall letter must be a whole number up to 63, which also keeps the
            // resize below to 64 entries. Other causes are left out here but still count as
            // obstacle deaths above.
            if (!wholeIn(std::string_view(r.cause).substr(prefix.size()), 0, 63, slot)) continue;
            if (bySlot.size() <= static_cast<std::size_t>(slot)) bySlot.resize(static_cast<std::size_t>(slot) + 1);
            ++bySlot[static_cast<std::size_t>(slot)];
        }
        if (bySlot.empty()) continue;
        out << "  " << (wall == 'L' ? "left " : "right") << " wall by slot:";
        // Slots without deaths below the highest one seen print as 0.0%. Shares are of all rounds,
        // not of this wall's deaths.
        for (std::size_t k = 0; k < bySlot.size(); ++k) out << ' ' << k << ':' << pct(bySlot[k]) << '%';
        out << '\n';
    }
    out << std::defaultfloat;
}

}  // namespace app
