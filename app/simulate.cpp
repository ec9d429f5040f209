/*
 * Turns the arguments of the simulate command into options, plays the run and reports it.
 * parseSimulate checks each value and then the combination; simulate hands the options to
 * playRounds or playDuels, prints the matching summary and, if asked, writes the CSV. gameSeed
 * gives each game its own seed from the run's seed and the game's index, so results do not depend
 * on how the work is shared out.
 */
#include "app/simulate.hpp"

#include <chrono>
#include <fstream>
#include <ostream>
#include <string_view>

#include "app/simulate_parts.hpp"

namespace app {

using simulation::wholeIn;

// The limits and defaults quoted here are plain text: 900 s comes from SimulateOptions and 300 s
// from the end of parseSimulate, so a change there needs one here too.
const char* simulateUsage() {
    return "usage: zorvel simulate --rounds N [--seed S] [--jobs J] [--csv FILE] [--max-seconds T]\n"
           "       zorvel simulate --duels N [--opponent easy|normal|hard|pilot] [--first pilot|human]\n"
           "                       [--seed S] [--jobs J] [--csv FILE] [--max-seconds T]\n"
           "  --rounds: N seeded rounds headless with the built-in pilot on all cores; prints\n"
           "  scores by percentile, speed bands reached, causes of death, coins and round lengths;\n"
           "  --csv writes one row per round\n"
           "  --duels: N seeded duels to three wins, each started from the main menu's Duel\n"
           "  button; the pilot flies the first player's fish (or, with --first human, the\n"
           "  pilot slowed to a player's pace) against the computer at a level: easy (the\n"
           "  computer fish, the default; computer is another name for it), normal or hard,\n"
           "  or against a second pilot at full skill flying the second player's upside-down\n"
           "  fish (pilot); prints the duel and game win shares, draws, games per duel and\n"
           "  game lengths; --csv writes one row per game played\n"
           "  game i of a run is seeded from S and i alone: the same whatever J\n"
           "  --max-seconds cuts off a round (900 s) or a duel game (300 s) still going\n";
}

// Reads left to right and stops at the first bad argument; an option given twice keeps its last
// value. nullopt also answers --help, and there error is empty, which is how a caller tells a
// request for help from a mistake.
std::optional<SimulateOptions> parseSimulate(int argc, char** argv, std::string& error) {
    SimulateOptions o;
    bool opponentGiven = false;
    bool firstGiven = false;
    bool maxGiven = false;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. With "--rounds 5" at indices 0 and 1, i becomes 1 here and the loop goes on at
        // 2. On a missing value error is already set, and the callers just return.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        long long n = 0;
        if (a == "--rounds") {
            const char* v = value();
            if (!v) return std::nullopt;
            // The comma operator sets error first and then yields nullopt as the returned value.
            // The upper limit also keeps the cast to int below from overflowing.
            if (!wholeIn(v, 1, 10'000'000, n)) return error = "--rounds takes a count from 1 to 10000000", std::nullopt;
            o.rounds = static_cast<int>(n);
        } else if (a == "--duels") {
            const char* v = value();
            if (!v) return std::nullopt;
            if (!wholeIn(v, 1, 1'000'000, n)) return error = "--duels takes a count from 1 to 1000000", std::nullopt;
            o.duels = static_cast<int>(n);
        } else if (a == "--opponent") {
            const char* v = value();
            if (!v) return std::nullopt;
            const std::string who = v;
            if (who == "computer" || who == "easy") o.opponent = DuelOpponent::Computer;
            else if (who == "normal") o.opponent = DuelOpponent::Normal;
            else if (who == "hard") o.opponent = DuelOpponent::Hard;
            else if (who == "pilot") o.opponent = DuelOpponent::Pilot;
            else return error = "--opponent takes easy, normal, hard or pilot", std::nullopt;
            opponentGiven = true;
        } else if (a == "--first") {
            const char* v = value();
            if (!v) return std::nullopt;
            const std::string who = v;
            if (who == "pilot") o.human = false;
            else if (who == "human") o.human = true;
            else return error = "--first takes pilot or human", std::nullopt;
            firstGiven = true;
        } else if (a == "--seed") {
            const char* v = value();
            if (!v) return std::nullopt;
            // The limit is the largest 32-bit unsigned number; n is a long long so that it can
            // hold it before the cast.
            if (!wholeIn(v, 0, 4294967295LL, n)) return error = "--seed takes a number from 0 to 4294967295", std::nullopt;
            o.seed = static_cast<std::uint32_t>(n);
        } else if (a == "--jobs") {
            const char* v = value();
            if (!v) return std::nullopt;
            if (!wholeIn(v, 1, 1024, n)) return error = "--jobs takes a count from 1 to 1024", std::nullopt;
            o.jobs = static_cast<int>(n);
        } else if (a == "--max-seconds") {
            const char* v = value();
            if (!v) return std::nullopt;
            if (!wholeIn(v, 1, 86400, n)) return error = "--max-seconds takes whole seconds from 1 to 86400", std::nullopt;
            o.maxSeconds = static_cast<double>(n);
            // Remembered apart from the value, so that an explicit "--max-seconds 900" for duels
            // is not taken for the default and cut to 300.
            maxGiven = true;
        } else if (a == "--csv") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.csv = v;
        } else if (a == "--help" || a == "-h") {
            error.clear();
            return std::nullopt;
        } else {
            error = "unknown simulate option " + a;
            return std::nullopt;
        }
    }
    // Accepted counts start at 1, so 0 means the option was not given. The two tests are equal
    // when both counts are zero or both are set, and a nonzero rounds then tells which of the two
    // it was.
    if ((o.rounds == 0) == (o.duels == 0)) {
        error = o.rounds ? "simulate plays --rounds or --duels, not both" : "simulate needs --rounds N or --duels N";
        return std::nullopt;
    }
    // Checked after the loop because --duels may come later on the line than the options that
    // depend on it.
    if ((opponentGiven || firstGiven) && o.duels == 0) {
        error = opponentGiven ? "--opponent is for --duels" : "--first is for --duels";
        return std::nullopt;
    }
    // A duel's games are short; one flown for minutes is a stalemate to cut off.
    if (o.duels && !maxGiven) o.maxSeconds = 300;
    return o;
}

std::uint32_t gameSeed(std::uint32_t runSeed, int index) {
    // splitmix64 of (seed, index): neighbouring indices give unrelated games.
    std::uint64_t z = (static_cast<std::uint64_t>(runSeed) << 32) + static_cast<std::uint64_t>(index) + 0x9E3779B97F4A7C15ULL;
    // Unsigned 64-bit products wrap around by the language's rules, and the mixing relies on that.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // Keeps the low 32 bits and sets the lowest one, so a seed is odd and never 0: a mixed value
    // ending in 6 gives 7, the same as one ending in 7.
    return static_cast<std::uint32_t>(z) | 1u;
}

int simulate(const SimulateOptions& o, std::ostream& out, std::ostream& err) {
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<RoundResult> rounds;
    std::vector<DuelResult> duels;
    if (o.duels) duels = playDuels(o);
    else rounds = playRounds(o);
    // Taken before any printing, so the speed in the summary covers the play alone.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (o.duels) writeDuelSummary(duels, o, wall, out);
    else writeSummary(rounds, o, wall, out);
    // The summary is already out by now, so a CSV that cannot be written costs the exit status but
    // not the printed results.
    if (!o.csv.empty()) {
        std::ofstream f(o.csv);
        if (!f) {
            err << "zorvel: cannot write " << o.csv << '\n';
            return 1;
        }
        if (o.duels) writeDuelCsv(duels, f);
        else writeCsv(rounds, f);
        // Rows may still sit in the stream's buffer; flushing here brings a full disk to light
        // while it can still be reported, as the destructor would drop the error.
        if (!f.flush()) {
            err << "zorvel: cannot write " << o.csv << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace app
