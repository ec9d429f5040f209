// Two games in one process: each keeps its own flags, so games on threads
// side by side end exactly as each does alone.

#include <gtest/gtest.h>

#include <thread>
#include <tuple>

#include "app/demo.hpp"
#include "foundation/shared_flags.hpp"
#include "platform/engine/digest.hpp"

namespace {

using Outcome = std::tuple<bool, int, int, int, double, std::string, std::uint64_t>;

// Plays one seeded game in a session of its own and packs the result into a tuple, so two runs
// compare with a single ==. The time is compared exactly, with no tolerance.
Outcome flyDemo(std::uint32_t seed) {
    app::SessionConfig c;
    c.seed = seed;
    c.loadingScreen = true;
    c.echoLog = false;
    app::GameSession session(c);
    const app::DemoResult r = app::playDemo(session, 60, 300);
    // The digest reads the engine, so it is taken while the session is still alive.
    return {r.flew, r.score, r.walls, r.coins, r.seconds, r.cause, platform::physicsDigest(session.engine())};
}

TEST(TwoGames, SeededGamesOnThreadsSideBySideEachEndAsTheyDoAlone) {
    // Each seed appears twice, so equal games as well as different ones run side by side.
    const std::uint32_t seeds[] = {3, 8, 3, 8};
    const Outcome alone3 = flyDemo(3), alone8 = flyDemo(8);
    ASSERT_TRUE(std::get<0>(alone3) && std::get<0>(alone8));
    ASSERT_NE(alone3, alone8) << "two seeds that fly alike would not show games mixing their flags";

    // Sized up front: each thread writes only its own element and nothing reallocates, so no lock
    // is needed.
    std::vector<Outcome> together(std::size(seeds));
    std::vector<std::thread> threads;
    // i is captured by value, because the loop changes it while the threads run.
    for (std::size_t i = 0; i < std::size(seeds); ++i) threads.emplace_back([&, i] { together[i] = flyDemo(seeds[i]); });
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < std::size(seeds); ++i)
        EXPECT_EQ(together[i], seeds[i] == 3 ? alone3 : alone8) << "game " << i << " (seed " << seeds[i] << ")";
}

TEST(TwoGames, EachSessionHasItsOwnFlagsAndTheLaterOneOnAThreadIsCurrent) {
    namespace flags = zorvel::flags;
    app::SessionConfig c;
    c.echoLog = false;
    // Held by pointer so that it can be ended by hand further down, after the inner session is
    // gone.
    auto first = std::make_unique<app::GameSession>(c);
    flags::PocetniDijalog::duel = true;
    {
        app::GameSession second(c);
        EXPECT_FALSE(flags::PocetniDijalog::duel) << "a new game starts with every flag at its start value";
        // Written while the second session is current; if it reached the first game's flags, the
        // check after the block would read false.
        flags::PocetniDijalog::duel = false;
    }
    EXPECT_TRUE(flags::PocetniDijalog::duel) << "the first game's flags come back when the later one ends";
    first.reset();
    // Starts true, so only a real read on the other thread can make it false.
    bool seenOnAnotherThread = true;
    std::thread([&] { seenOnAnotherThread = flags::PocetniDijalog::duel; }).join();
    EXPECT_FALSE(seenOnAnotherThread);
}

}  // namespace
