// Checks per CPU second of the board server's replay check, for rounds the
// built-in pilot flies from the main menu (about 100 s each), beside how
// fast the same rounds were flown live. One thread, one core.
//
//   board_bench [ROUNDS] [REPEATS]     (8 rounds, each checked 3 times, by default)

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/hands.hpp"
#include "app/round_check.hpp"
#include "app/session.hpp"
#include "foundation/names.hpp"
#include "round/kontrola_ribe.hpp"
#include "pilot/pilot.hpp"
#include "scenes/pilot_geometry.hpp"

namespace {

// CPU time of the whole process, so time spent waiting or given to other programs does not count.
double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// A flown round with the score it ended on; checkRound is given both and must accept the pair.
struct Round {
    platform::Recording recording;
    int score = 0;
};

// Flies one round in a session of its own, going through the menu by its buttons and waiting for
// each to become clickable before pressing it.
Round fly(std::uint32_t seed) {
    app::SessionConfig c;
    c.seed = seed;
    c.loadingScreen = true;
    c.echoLog = false;
    app::GameSession s(c);
    platform::Engine& e = s.engine();
    app::Hands hands(e, 60);
    zorvel::Pilot pilot(scenes::pilotGeometry());
    hands.until([&] { return hands.clickable("NastaviDugme"); }, 30);
    hands.click("NastaviDugme");
    hands.until([&] { return hands.clickable("StartDugme"); }, 10);
    hands.idle(0.3);
    hands.startRound([&] { return pilot.flying(e); });
    // The first callback says when to press, the second when the round is over; the last argument
    // bounds a flight that does not end.
    hands.flyUntil([&] { return pilot.decide(e); }, []() -> bool { return zorvel::KontrolaRibe::KrajIgre; }, 60 * 900);
    // Both values are stored in the returned Round while the session that produced them still
    // exists.
    return {s.rounds().finished(), e.find(zorvel::names::SveRibe)->get<zorvel::KontrolaRibe>()->progress};
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, and anything below 1 becomes 1, so the averages
    // below do not divide by zero.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 8;
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::vector<Round> flown;
    double gameSeconds = 0;
    const double flyStart = cpuSeconds();
    for (int i = 0; i < rounds; ++i) {
        // Fixed seeds, 101 to 108 by default, so repeated runs measure the same set of seeds.
        flown.push_back(fly(static_cast<std::uint32_t>(101 + i)));
        gameSeconds += flown.back().recording.gameSeconds();
    }
    const double flyCpu = cpuSeconds() - flyStart;
    const double checkStart = cpuSeconds();
    int accepted = 0;
    // The repeats are the outer loop, so every round is checked once before any is checked again.
    for (int k = 0; k < repeats; ++k)
        for (const Round& r : flown) accepted += app::checkRound(r.recording, r.score, {}).verdict == app::Verdict::Accepted;
    const double checkCpu = cpuSeconds() - checkStart;
    const int checks = rounds * repeats;
    // One refusal withholds all the figures, since a refused check need not have done the work
    // being timed.
    if (accepted != checks) {
        std::printf("board_bench: %d of %d checks refused a round the game flew: figures refused\n", checks - accepted, checks);
        return 1;
    }
    std::printf("board_bench: %d rounds of %.1f s on average (game time), each checked %d times\n", rounds,
                gameSeconds / rounds, repeats);
    // With 24 checks in 0.6 s of CPU this prints 25.00 ms and 40.0 checks per second. Game time is
    // multiplied by the repeats because each pass covers all the rounds again.
    std::printf("  check  %.2f ms CPU a round, %.1f checks per CPU second, %.0fx real time\n", 1000 * checkCpu / checks,
                checks / checkCpu, gameSeconds * repeats / checkCpu);
    std::printf("  flown live (pilot thinking included)  %.2f ms CPU a round, %.0fx real time\n", 1000 * flyCpu / rounds,
                gameSeconds / flyCpu);
    return 0;
}
