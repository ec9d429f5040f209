/*
 * Plays whole duels headless through the game's own menu and dialogs, then reports them. playDuels
 * spreads the duels over workers, and each playDuel call builds a session of its own, presses keys
 * for one or two pilots and collects a DuelResult. The two writers turn the list of results into
 * CSV rows or a summary. They tell the sides apart by the words "pilot", "second" and "draw",
 * which gameWinner produces and which must stay the same throughout.
 */
#include <algorithm>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>

#include "app/hands.hpp"
#include "app/round_probe.hpp"
#include "app/session.hpp"
#include "app/simulate.hpp"
#include "app/simulate_parts.hpp"
#include "duel/duel_dijalog.hpp"
#include "duel/duel_keys.hpp"
#include "duel/kontrola_pobednika_duela.hpp"
#include "duel/protivnik.hpp"
#include "foundation/names.hpp"
#include "pilot/pilot.hpp"
#include "scenes/pilot_geometry.hpp"

namespace app {

using namespace simulation;

namespace {

// Translates the scene's outcome into the words used in DuelGame. An empty answer means no
// decision yet, or no outcome object in the scene; a value other than "igrac" or "cpu" counts as a
// draw.
std::string gameWinner(platform::Engine& e) {
    platform::Obj o = e.find(zorvel::names::KontrolaPobednikaDuela);
    auto* outcome = o ? o->get<zorvel::KontrolaPobednikaDuela>() : nullptr;
    if (!outcome || outcome->pobednik.empty()) return "";
    if (outcome->pobednik == "igrac") return "pilot";
    if (outcome->pobednik == "cpu") return "second";
    return "draw";
}

}  // namespace

namespace {
zorvel::duel::Protivnik sideOf(DuelOpponent o) {
    switch (o) {
        case DuelOpponent::Computer: return zorvel::duel::Protivnik::Lako;
        case DuelOpponent::Normal: return zorvel::duel::Protivnik::Normalno;
        case DuelOpponent::Hard: return zorvel::duel::Protivnik::Tesko;
        case DuelOpponent::Pilot: return zorvel::duel::Protivnik::DrugiIgrac;
    }
    // An enum can hold a value outside its named ones, so the function still needs a return after
    // the switch.
    return zorvel::duel::Protivnik::Lako;
}
const char* nameOf(DuelOpponent o) {
    switch (o) {
        case DuelOpponent::Computer: return "computer fish";
        case DuelOpponent::Normal: return "normal computer";
        case DuelOpponent::Hard: return "hard computer";
        case DuelOpponent::Pilot: return "second pilot";
    }
    return "computer fish";
}
}  // namespace

// Returns a result in every case handled here: winner starts as "unfinished" and changes only when
// the stored wins decide the duel. An early stop keeps the games already recorded and, where a
// dialog or start failed to come, says why in error.
DuelResult playDuel(std::uint32_t seed, int index, DuelOpponent opponent, double maxSeconds, bool human) {
    DuelResult r;
    r.index = index;
    r.seed = seed;
    r.winner = "unfinished";
    // With dataDir left empty the settings store is in memory, so duels on different threads do
    // not share saved opponents or wins.
    SessionConfig c;
    c.seed = seed;
    c.echoLog = false;
    GameSession session(c);
    platform::Engine& e = session.engine();
    // The scene is built with the saved opponent at the first frame.
    zorvel::duel::saveOpponent(session.store(), sideOf(opponent));
    Hands hands(e, 60);
    if (!hands.until([&] { return hands.clickable("DuelDugme"); }, 5)) {
        r.error = "the main menu's Duel button did not show";
        return r;
    }
    hands.click("DuelDugme");
    // The human model's hand has its own seed, apart from the game's.
    zorvel::Pilot first(scenes::pilotGeometry(), human ? kHumanPace : zorvel::PilotPace{}, seed ^ 0x5bd1e995u);
    // Stays empty against the computer levels, where only the first player's key is pressed. A
    // second pilot gets its own geometry and flies at the default pace even when the first is the
    // human model.
    std::optional<zorvel::Pilot> second;
    if (opponent == DuelOpponent::Pilot) second.emplace(scenes::secondPlayerPilotGeometry());
    // Draws give no star, so a duel may run past five games; this many is a stalemate.
    constexpr int kMostGames = 30;
    // One pass is one game: wait for the dialog, start, fly until the dialog returns, record, move
    // on. Without draws three wins take at most five games (3 to 2).
    for (int game = 0; game < kMostGames; ++game) {
        if (!hands.until([&] { return hands.shown("DuelDijalog"); }, 5)) {
            r.error = "the duel dialog did not show before game " + std::to_string(game + 1);
            break;
        }
        // The first player's key, inside the dialog's first second, sets both fish off.
        hands.idle(0.3);
        hands.key(zorvel::duel::kKeyIgrac1);
        // What each fish touches, for the cause of the loser's end.
        platform::Obj fish1 = e.find(zorvel::names::SveRibe), fish2 = e.find(zorvel::names::CPURiba);
        RoundProbe* probe1 = fish1 ? &fish1->add<RoundProbe>() : nullptr;
        RoundProbe* probe2 = fish2 ? &fish2->add<RoundProbe>() : nullptr;
        const double start = hands.now();
        // The dialog must go away first, because the flight loop below takes its return as the end
        // of the game.
        if (!hands.until([&] { return !hands.shown("DuelDijalog"); }, 1)) {
            r.error = "game " + std::to_string(game + 1) + " did not start";
            break;
        }
        // Negative until a winner is seen, then the time of that frame.
        double decided = -1;
        std::string cause;
        while (!hands.shown("DuelDijalog") && hands.now() - start < maxSeconds) {
            platform::InputFrame in;
            // Both pilots decide on the same state before the frame runs, so neither reacts to the
            // other's tap early, and both keys can go down in one frame.
            if (first.decide(e)) in.keysDown.push_back(zorvel::duel::kKeyIgrac1);
            if (second && second->decide(e)) in.keysDown.push_back(zorvel::duel::kKeyIgrac2);
            hands.frame(in);
            // The first test makes this run once a game, so later frames cannot overwrite the time
            // or the cause.
            if (decided < 0 && !gameWinner(e).empty()) {
                decided = hands.now();
                // Read now: the dead fish drifts on until the dialog shows and
                // comes to rest on its own floor, which is not what ended it.
                const std::string w = gameWinner(e);
                // The loser is the other side from the winner. A draw has none, which leaves the
                // cause empty.
                RoundProbe* loser = w == "pilot" ? probe2 : w == "second" ? probe1 : nullptr;
                cause = loser ? loser->cause() : "";
            }
        }
        const std::string winner = gameWinner(e);
        // A game cut off by maxSeconds is not recorded, and the duel ends with it.
        if (!hands.shown("DuelDijalog") || winner.empty()) break;  // cut off: unfinished
        // The probe's "obstacle L3" becomes "obstacle-L3", the form the summary's prefix tests
        // look for.
        std::replace(cause.begin(), cause.end(), ' ', '-');
        // Counts up to the decision, not to the dialog: a start at 10.0 and a decision at 52.5
        // give 42.5 s, however long the dialog takes to show.
        r.games.push_back({winner, (decided < 0 ? hands.now() : decided) - start, cause});
        // The result's first second, then the end screen, or a key for the next game.
        hands.idle(1.05);
        // Tested before the key is pressed, so the end screen gets no key and the loop does not
        // wait for another game.
        if (hands.shown("KrajDuelDijalog")) break;
        hands.key(zorvel::duel::kKeyIgrac1);
    }
    // The duel's score comes from the store the game itself writes, not from counting r.games. If
    // neither side has won there, winner stays "unfinished".
    const zorvel::DuelWins w = zorvel::readDuelWins(session.store());
    r.pilotWins = w.igrac;
    r.secondWins = w.cpu;
    if (w.firstPlayerWon()) r.winner = "pilot";
    else if (w.secondSideWon()) r.winner = "second";
    return r;
}

// Each duel's seed depends on the run's seed and its index alone, so the number of workers does
// not change what is played.
std::vector<DuelResult> playDuels(const SimulateOptions& o) {
    return playInOrder<DuelResult>(o.duels, workerCount(o, o.duels), [&](int i) {
        return playDuel(gameSeed(o.seed, i), i, o.opponent, o.maxSeconds, o.human);
    });
}

// The win columns are running totals that include the row's own game: winners pilot, draw, second
// give 1,0 then 1,0 then 1,1. The duel's final winner is repeated on each of its rows, and a duel
// with no recorded game writes none.
void writeDuelCsv(const std::vector<DuelResult>& results, std::ostream& out) {
    out << "duel,seed,game,winner,cause,seconds,pilot_wins,second_wins,duel_winner\n";
    for (auto& r : results) {
        int pilot = 0, second = 0;
        for (std::size_t g = 0; g < r.games.size(); ++g) {
            pilot += r.games[g].winner == "pilot";
            second += r.games[g].winner == "second";
            out << r.index << ',' << r.seed << ',' << g + 1 << ',' << r.games[g].winner << ',' << r.games[g].cause << ',' << std::fixed
                << std::setprecision(3) << r.games[g].seconds << std::defaultfloat << ',' << pilot << ',' << second << ','
                << r.winner << '\n';
        }
    }
}

// Gathers totals in one pass over the results, then prints shares and lengths, and last a
// breakdown of how each side lost.
void writeDuelSummary(const std::vector<DuelResult>& results, const SimulateOptions& o, double wallSeconds,
                      std::ostream& out) {
    const std::size_t n = results.size();
    if (n == 0) {
        out << "no duels played\n";
        return;
    }
    const char* second = nameOf(o.opponent);
    const char* first = o.human ? "human model" : "pilot";
    int pilotDuels = 0, secondDuels = 0, unfinished = 0;
    int pilotGames = 0, secondGames = 0, draws = 0;
    std::vector<double> lengths, duelLengths;
    std::map<std::size_t, int> gamesPerDuel;
    std::vector<std::string> errors;
    double gameSeconds = 0;
    for (auto& r : results) {
        pilotDuels += r.winner == "pilot";
        secondDuels += r.winner == "second";
        // Whatever is not a win for either side, so the three duel counts add up to n.
        unfinished += r.winner != "pilot" && r.winner != "second";
        double duel = 0;
        for (auto& g : r.games) {
            pilotGames += g.winner == "pilot";
            secondGames += g.winner == "second";
            draws += g.winner == "draw";
            lengths.push_back(g.seconds);
            duel += g.seconds;
        }
        gameSeconds += duel;
        // A duel without recorded games adds a length of 0 here and counts under 0 games below.
        duelLengths.push_back(duel);
        ++gamesPerDuel[r.games.size()];
        // Only the first three errors are kept, so a run where every duel fails does not flood the
        // summary.
        if (!r.error.empty() && errors.size() < 3) errors.push_back("duel " + std::to_string(r.index) + ": " + r.error);
    }
    // Sorting is what makes back() the longest game further down.
    std::sort(lengths.begin(), lengths.end());
    std::sort(duelLengths.begin(), duelLengths.end());
    const double games = static_cast<double>(lengths.size());
    // Gives 0 instead of dividing by zero when no game was finished; 3 of 8 gives 37.5.
    auto pct = [](double k, double of) { return of > 0 ? 100.0 * k / of : 0.0; };
    out << std::fixed << std::setprecision(1);
    out << "simulated " << n << " duels (seed " << o.seed << ", the " << first << " against the " << second << ") in "
        << wallSeconds << " s: " << lengths.size() << " games, "
        << static_cast<long long>(gameSeconds / std::max(wallSeconds, 1e-9)) << "x real time\n";
    out << "duels     " << first << ' ' << pct(pilotDuels, static_cast<double>(n)) << "%, " << second << ' '
        << pct(secondDuels, static_cast<double>(n)) << '%';
    if (unfinished) out << ", unfinished " << pct(unfinished, static_cast<double>(n)) << '%';
    out << '\n';
    out << "games     " << first << ' ' << pct(pilotGames, games) << "%, " << second << ' ' << pct(secondGames, games)
        << "%, draws " << pct(draws, games) << "%\n";
    out << "per duel ";
    for (auto& [count, duels] : gamesPerDuel) out << "  " << count << " games " << pct(duels, static_cast<double>(n)) << '%';
    out << '\n';
    out << "length    game p10 " << percentile(lengths, 0.1) << " s, p50 " << percentile(lengths, 0.5) << " s, p90 "
        << percentile(lengths, 0.9) << " s, max " << (lengths.empty() ? 0.0 : lengths.back()) << " s; duel p50 "
        << percentile(duelLengths, 0.5) << " s\n";
    // What ended the losers' games: ceiling, floor, or spikes by wall.
    for (const char* side : {"pilot", "second"}) {
        // The map sorts by cause, so the printed order is alphabetical, not by share.
        std::map<std::string, int> causes;
        int lost = 0;
        for (auto& r : results)
            for (auto& g : r.games)
                if (g.winner != "draw" && g.winner != side) {
                    ++lost;
                    const std::string& c = g.cause;
                    // Folds the numbered obstacles into one entry a wall: "obstacle-L3" and
                    // "obstacle-L7" both count as left spikes, while "ceiling" and "floor" keep
                    // their own names.
                    ++causes[c.rfind("obstacle-L", 0) == 0   ? "left spikes"
                             : c.rfind("obstacle-R", 0) == 0 ? "right spikes"
                             : c.empty()                     ? "other"
                                                             : c];
                }
        // A side that lost nothing gets no line, which also keeps the shares below from having a
        // zero total.
        if (!lost) continue;
        // The string_view makes this compare the text; two char pointers would compare addresses.
        out << (std::string_view(side) == "pilot" ? first : second) << " lost to";
        for (auto& [cause, count] : causes) out << ' ' << cause << ' ' << pct(count, lost) << '%';
        out << '\n';
    }
    for (auto& e : errors) out << "  " << e << '\n';
    // Undoes the fixed notation set above, since the stream belongs to the caller.
    out << std::defaultfloat;
}

}  // namespace app
