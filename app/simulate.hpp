#pragma once
// `zorvel simulate`: many seeded rounds or duels played headless by the
// built-in pilot, spread over worker threads, summed up for a level designer.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/handles.hpp"
#include "pilot/pilot_pace.hpp"

namespace platform {
class Engine;
}

namespace app {

// Who flies the second side of a simulated duel against the pilot: the
// computer at one of its levels (the computer fish is easy), or a second
// pilot at full skill.
enum class DuelOpponent { Computer, Normal, Hard, Pilot };

// The model of a human player for balancing: the pilot, seeing a change a
// fifth of a second late and tapping up to 40 ms off its moment.
inline constexpr zorvel::PilotPace kHumanPace{0.2f, 0.04f, 0.0f};

struct SimulateOptions {
    int rounds = 0;
    int duels = 0;             // a run plays rounds or duels
    DuelOpponent opponent = DuelOpponent::Computer;
    bool human = false;        // the first player is the human model, not the full pilot
    std::uint32_t seed = 1;
    int jobs = 0;              // 0: one per core
    std::string csv;           // "" writes none
    double maxSeconds = 900;   // a round still going after this much game time is cut off
};

struct RoundResult {
    int index = 0;
    std::uint32_t seed = 0;
    int score = 0;      // walls touched
    int coins = 0;
    double seconds = 0; // game time from the first flap to the death
    float speed = 0;    // the horizontal speed of the band the round ended in
    std::string cause;  // "ceiling", "floor", "obstacle L3", … or "alive" when cut off
};

// One game of a duel: who won it and how long it was flown.
struct DuelGame {
    std::string winner;  // "pilot", "second" or "draw"
    double seconds = 0;  // game time from the first flap to the result
    std::string cause;   // what the losing fish hit: "ceiling", "floor", "obstacle-L3"; "" in a draw
};

struct DuelResult {
    int index = 0;
    std::uint32_t seed = 0;
    std::vector<DuelGame> games;
    int pilotWins = 0, secondWins = 0;  // games won, as the duel's stars show them
    std::string winner;                 // "pilot", "second", or "unfinished"
    std::string error;                  // why a duel could not be played
};

// Arguments after "simulate"; nullopt with `error` set on a bad one.
std::optional<SimulateOptions> parseSimulate(int argc, char** argv, std::string& error);
const char* simulateUsage();

// The seed of game `index` of a run: the same whatever the number of workers.
std::uint32_t gameSeed(std::uint32_t runSeed, int index);

// The main scene loaded and settled for a round (its first two frames); the
// player's fish, or none when the scene has none. The round starts when the
// fish is sent its first-flap message.
platform::Obj mainSceneFish(platform::Engine& e);

// One round from the first flap to the death, flown by the pilot.
RoundResult playRound(std::uint32_t seed, int index, double maxSeconds);

// Results in index order, played by `jobs` worker threads.
std::vector<RoundResult> playRounds(const SimulateOptions& o);

// One duel to three wins from the main menu's Duel button: the pilot flies
// the first player's fish (or the human model does) against the computer at
// its level or against a second pilot flying the upside-down fish. A game still going after `maxSeconds`
// is cut off and the duel left unfinished.
DuelResult playDuel(std::uint32_t seed, int index, DuelOpponent opponent, double maxSeconds, bool human = false);
std::vector<DuelResult> playDuels(const SimulateOptions& o);
void writeDuelSummary(const std::vector<DuelResult>& results, const SimulateOptions& o, double wallSeconds, std::ostream& out);
// One row per game played.
void writeDuelCsv(const std::vector<DuelResult>& results, std::ostream& out);

void writeSummary(const std::vector<RoundResult>& results, const SimulateOptions& o, double wallSeconds, std::ostream& out);
void writeCsv(const std::vector<RoundResult>& results, std::ostream& out);

// The whole command: plays, prints the summary, writes the CSV. Exit status.
int simulate(const SimulateOptions& o, std::ostream& out, std::ostream& err);

}  // namespace app
