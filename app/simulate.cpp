#include "app/simulate.hpp"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <fstream>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>
#include <string_view>

#include "app/hands.hpp"
#include "app/round_probe.hpp"
#include "app/session.hpp"
#include "duel/duel_dijalog.hpp"
#include "duel/duel_keys.hpp"
#include "duel/kontrola_pobednika_duela.hpp"
#include "duel/protivnik.hpp"
#include "foundation/names.hpp"
#include "platform/core/whole_number.hpp"
#include "round/kontrola_ribe.hpp"
#include "round/obstacle_bands.hpp"
#include "round/pilot.hpp"
#include "scenes/pilot_geometry.hpp"

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A whole number from min to max, read as every other option of the game is.
bool wholeIn(std::string_view text, long long min, long long max, long long& out) {
    long long v = 0;
    if (!platform::parseWhole(text, v) || v < min || v > max) return false;
    out = v;
    return true;
}

std::string encodeRound(const RoundResult& r) {
    std::ostringstream s;
    s << r.seed << ' ' << r.score << ' ' << r.coins << ' ' << std::setprecision(17) << r.seconds << ' ' << r.speed << ' '
      << r.cause;
    return s.str();
}

std::optional<RoundResult> decodeRound(int index, const std::string& line) {
    std::istringstream s(line);
    RoundResult r;
    r.index = index;
    if (!(s >> r.seed >> r.score >> r.coins >> r.seconds >> r.speed)) return std::nullopt;
    s >> std::ws;
    std::getline(s, r.cause);
    return r;
}

std::string encodeDuel(const DuelResult& r) {
    std::ostringstream s;
    s << r.seed << ' ' << r.pilotWins << ' ' << r.secondWins << ' ' << r.winner << ' ' << r.games.size();
    for (auto& g : r.games) s << ' ' << g.winner << ' ' << std::setprecision(17) << g.seconds << ' ' << (g.cause.empty() ? "-" : g.cause);
    s << ' ' << r.error;
    return s.str();
}

std::optional<DuelResult> decodeDuel(int index, const std::string& line) {
    std::istringstream s(line);
    DuelResult r;
    r.index = index;
    std::size_t n = 0;
    if (!(s >> r.seed >> r.pilotWins >> r.secondWins >> r.winner >> n) || n > 1000) return std::nullopt;
    r.games.resize(n);
    for (auto& g : r.games)
        if (!(s >> g.winner >> g.seconds >> g.cause)) return std::nullopt;
        else if (g.cause == "-") g.cause.clear();
    s >> std::ws;
    std::getline(s, r.error);
    return r;
}

void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

template <class T>
T percentile(std::vector<T> sorted, double p) {
    if (sorted.empty()) return T{};
    const auto k = static_cast<std::size_t>(std::clamp(p * static_cast<double>(sorted.size() - 1) + 0.5, 0.0,
                                                       static_cast<double>(sorted.size() - 1)));
    return sorted[k];
}

}  // namespace

const char* simulateUsage() {
    return "usage: zorvel simulate --rounds N [--seed S] [--jobs J] [--csv FILE] [--max-seconds T]\n"
           "       zorvel simulate --duels N [--opponent computer|pilot] [--seed S] [--jobs J] [--csv FILE]\n"
           "                       [--max-seconds T]\n"
           "  --rounds: N seeded rounds headless with the built-in pilot on all cores; prints\n"
           "  scores by percentile, speed bands reached, causes of death, coins and round lengths;\n"
           "  --csv writes one row per round\n"
           "  --duels: N seeded duels to three wins, each started from the main menu's Duel\n"
           "  button; the pilot flies the first player's fish against the computer fish\n"
           "  (computer, the default) or against a second pilot flying the second player's\n"
           "  upside-down fish (pilot); prints the duel and game win shares, draws, games per\n"
           "  duel and game lengths; --csv writes one row per game played\n"
           "  game i of a run is seeded from S and i alone: the same whatever J\n"
           "  --max-seconds cuts off a round (900 s) or a duel game (300 s) still going\n";
}

std::optional<SimulateOptions> parseSimulate(int argc, char** argv, std::string& error) {
    SimulateOptions o;
    bool opponentGiven = false;
    bool maxGiven = false;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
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
            if (who == "computer") o.opponent = DuelOpponent::Computer;
            else if (who == "pilot") o.opponent = DuelOpponent::Pilot;
            else return error = "--opponent takes computer or pilot", std::nullopt;
            opponentGiven = true;
        } else if (a == "--seed") {
            const char* v = value();
            if (!v) return std::nullopt;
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
    if ((o.rounds == 0) == (o.duels == 0)) {
        error = o.rounds ? "simulate plays --rounds or --duels, not both" : "simulate needs --rounds N or --duels N";
        return std::nullopt;
    }
    if (opponentGiven && o.duels == 0) {
        error = "--opponent is for --duels";
        return std::nullopt;
    }
    // A duel's games are short; one flown for minutes is a stalemate to cut off.
    if (o.duels && !maxGiven) o.maxSeconds = 300;
    return o;
}

std::uint32_t gameSeed(std::uint32_t runSeed, int index) {
    // splitmix64 of (seed, index): neighbouring indices give unrelated games.
    std::uint64_t z = (static_cast<std::uint64_t>(runSeed) << 32) + static_cast<std::uint64_t>(index) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(z) | 1u;
}

RoundResult playRound(std::uint32_t seed, int index, double maxSeconds) {
    SessionConfig c;
    c.seed = seed;
    c.echoLog = false;
    GameSession session(c);
    platform::Engine& e = session.engine();
    e.loadScene(zorvel::scene::glavna);
    e.applyPendingLoad();
    e.frame(kFrame);
    e.frame(kFrame);

    RoundResult r;
    r.index = index;
    r.seed = seed;
    platform::Obj fish = e.find(zorvel::names::SveRibe);
    auto* control = fish ? fish->get<zorvel::KontrolaRibe>() : nullptr;
    if (!control) {
        r.cause = "no fish";
        return r;
    }
    auto& probe = fish->add<RoundProbe>();
    e.send(fish, zorvel::msg::PodesiPrviPut);

    zorvel::Pilot pilot(scenes::pilotGeometry());
    const double start = e.time().time();
    while (!zorvel::KontrolaRibe::KrajIgre && e.time().time() - start < maxSeconds) {
        platform::InputFrame in;
        if (pilot.decide(e)) {
            in.pointerPressed = true;
            in.pointerPosition = platform::Vec2{static_cast<float>(c.screenWidth) / 2, static_cast<float>(c.screenHeight) / 2};
        }
        e.frame(kFrame, in);
    }
    r.seconds = e.time().time() - start;
    r.score = control->progress;
    r.coins = control->score;
    r.speed = zorvel::obstacleBand(control->progress).speed;
    r.cause = zorvel::KontrolaRibe::KrajIgre ? probe.cause() : "alive";
    if (r.cause.empty()) r.cause = "unknown";
    return r;
}

namespace {

int workerCount(const SimulateOptions& o, int games) {
    const int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
    return std::max(1, std::min(jobs, games));
}

// Plays games 0 … count − 1, worker w taking games w, w + jobs, …, each game
// coming back as one line of text. Worker processes, not threads: the game's
// flags are process-wide. Games a failed worker left out are played here.
std::vector<std::string> onWorkers(int count, int jobs, const std::function<std::string(int)>& play) {
    std::vector<std::string> lines(static_cast<std::size_t>(count));
    std::vector<bool> have(static_cast<std::size_t>(count), false);
    if (jobs > 1) {
        std::vector<int> fds;
        std::vector<pid_t> pids;
        std::fflush(nullptr);
        for (int w = 0; w < jobs; ++w) {
            int p[2];
            if (::pipe(p) != 0) break;
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(p[0]);
                for (int i = w; i < count; i += jobs) writeAll(p[1], std::to_string(i) + ' ' + play(i) + '\n');
                ::close(p[1]);
                ::_exit(0);
            }
            ::close(p[1]);
            if (pid < 0) {
                ::close(p[0]);
                break;
            }
            fds.push_back(p[0]);
            pids.push_back(pid);
        }
        std::vector<std::string> pending(fds.size());
        std::vector<pollfd> polls;
        for (int fd : fds) polls.push_back({fd, POLLIN, 0});
        std::size_t open = fds.size();
        char buf[65536];
        while (open > 0) {
            if (::poll(polls.data(), polls.size(), -1) < 0) break;
            for (std::size_t k = 0; k < polls.size(); ++k) {
                if (polls[k].fd < 0 || !(polls[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const ssize_t n = ::read(polls[k].fd, buf, sizeof buf);
                if (n <= 0) {
                    ::close(polls[k].fd);
                    polls[k].fd = -1;
                    --open;
                    continue;
                }
                pending[k].append(buf, static_cast<std::size_t>(n));
                std::size_t nl;
                while ((nl = pending[k].find('\n')) != std::string::npos) {
                    const std::string line = pending[k].substr(0, nl);
                    pending[k].erase(0, nl + 1);
                    long long i = -1;
                    const std::size_t space = line.find(' ');
                    if (space == std::string::npos || !wholeIn(std::string_view(line).substr(0, space), 0, count - 1, i)) continue;
                    lines[static_cast<std::size_t>(i)] = line.substr(space + 1);
                    have[static_cast<std::size_t>(i)] = true;
                }
            }
        }
        for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
    }
    for (int i = 0; i < count; ++i)
        if (!have[static_cast<std::size_t>(i)]) lines[static_cast<std::size_t>(i)] = play(i);
    return lines;
}

}  // namespace

std::vector<RoundResult> playRounds(const SimulateOptions& o) {
    auto play = [&](int i) { return playRound(gameSeed(o.seed, i), i, o.maxSeconds); };
    const auto lines =
        onWorkers(o.rounds, workerCount(o, o.rounds), [&](int i) { return encodeRound(play(i)); });
    std::vector<RoundResult> results;
    results.reserve(lines.size());
    for (int i = 0; i < o.rounds; ++i) {
        auto r = decodeRound(i, lines[static_cast<std::size_t>(i)]);
        results.push_back(r ? std::move(*r) : play(i));
    }
    return results;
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
    std::sort(scores.begin(), scores.end());
    std::sort(coins.begin(), coins.end());
    std::sort(lengths.begin(), lengths.end());
    auto pct = [&](int k) { return 100.0 * k / static_cast<double>(n); };
    out << std::fixed << std::setprecision(1);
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
    for (int score = 0; score <= 200; ++score) {
        const float sp = zorvel::obstacleBand(score).speed;
        if (speeds.empty() || speeds.back() != sp) speeds.push_back(sp);
    }
    out << "speed    ";
    for (float sp : speeds) {
        int reached = 0;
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
            if (!wholeIn(std::string_view(r.cause).substr(prefix.size()), 0, 63, slot)) continue;
            if (bySlot.size() <= static_cast<std::size_t>(slot)) bySlot.resize(static_cast<std::size_t>(slot) + 1);
            ++bySlot[static_cast<std::size_t>(slot)];
        }
        if (bySlot.empty()) continue;
        out << "  " << (wall == 'L' ? "left " : "right") << " wall by slot:";
        for (std::size_t k = 0; k < bySlot.size(); ++k) out << ' ' << k << ':' << pct(bySlot[k]) << '%';
        out << '\n';
    }
    out << std::defaultfloat;
}

namespace {

std::string gameWinner(platform::Engine& e) {
    platform::Obj o = e.find(zorvel::names::KontrolaPobednikaDuela);
    auto* outcome = o ? o->get<zorvel::KontrolaPobednikaDuela>() : nullptr;
    if (!outcome || outcome->pobednik.empty()) return "";
    if (outcome->pobednik == "igrac") return "pilot";
    if (outcome->pobednik == "cpu") return "second";
    return "draw";
}

}  // namespace

DuelResult playDuel(std::uint32_t seed, int index, DuelOpponent opponent, double maxSeconds) {
    DuelResult r;
    r.index = index;
    r.seed = seed;
    r.winner = "unfinished";
    SessionConfig c;
    c.seed = seed;
    c.echoLog = false;
    GameSession session(c);
    platform::Engine& e = session.engine();
    // The scene is built with the saved opponent at the first frame.
    zorvel::duel::saveOpponent(session.store(), opponent == DuelOpponent::Pilot ? zorvel::duel::Protivnik::DrugiIgrac
                                                                                : zorvel::duel::Protivnik::CPU);
    Hands hands(e, 60);
    if (!hands.until([&] { return hands.clickable("DuelDugme"); }, 5)) {
        r.error = "the main menu's Duel button did not show";
        return r;
    }
    hands.click("DuelDugme");
    zorvel::Pilot first(scenes::pilotGeometry());
    std::optional<zorvel::Pilot> second;
    if (opponent == DuelOpponent::Pilot) second.emplace(scenes::secondPlayerPilotGeometry());
    // Draws give no star, so a duel may run past five games; this many is a stalemate.
    constexpr int kMostGames = 30;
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
        if (!hands.until([&] { return !hands.shown("DuelDijalog"); }, 1)) {
            r.error = "game " + std::to_string(game + 1) + " did not start";
            break;
        }
        double decided = -1;
        std::string cause;
        while (!hands.shown("DuelDijalog") && hands.now() - start < maxSeconds) {
            platform::InputFrame in;
            if (first.decide(e)) in.keysDown.push_back(zorvel::duel::kKeyIgrac1);
            if (second && second->decide(e)) in.keysDown.push_back(zorvel::duel::kKeyIgrac2);
            hands.frame(in);
            if (decided < 0 && !gameWinner(e).empty()) {
                decided = hands.now();
                // Read now: the dead fish drifts on until the dialog shows and
                // comes to rest on its own floor, which is not what ended it.
                const std::string w = gameWinner(e);
                RoundProbe* loser = w == "pilot" ? probe2 : w == "second" ? probe1 : nullptr;
                cause = loser ? loser->cause() : "";
            }
        }
        const std::string winner = gameWinner(e);
        if (!hands.shown("DuelDijalog") || winner.empty()) break;  // cut off: unfinished
        std::replace(cause.begin(), cause.end(), ' ', '-');
        r.games.push_back({winner, (decided < 0 ? hands.now() : decided) - start, cause});
        // The result's first second, then the end screen, or a key for the next game.
        hands.idle(1.05);
        if (hands.shown("KrajDuelDijalog")) break;
        hands.key(zorvel::duel::kKeyIgrac1);
    }
    const zorvel::DuelWins w = zorvel::readDuelWins(session.store());
    r.pilotWins = w.igrac;
    r.secondWins = w.cpu;
    if (w.firstPlayerWon()) r.winner = "pilot";
    else if (w.secondSideWon()) r.winner = "second";
    return r;
}

std::vector<DuelResult> playDuels(const SimulateOptions& o) {
    auto play = [&](int i) { return playDuel(gameSeed(o.seed, i), i, o.opponent, o.maxSeconds); };
    const auto lines = onWorkers(o.duels, workerCount(o, o.duels), [&](int i) { return encodeDuel(play(i)); });
    std::vector<DuelResult> results;
    results.reserve(lines.size());
    for (int i = 0; i < o.duels; ++i) {
        auto r = decodeDuel(i, lines[static_cast<std::size_t>(i)]);
        results.push_back(r ? std::move(*r) : play(i));
    }
    return results;
}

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

void writeDuelSummary(const std::vector<DuelResult>& results, const SimulateOptions& o, double wallSeconds,
                      std::ostream& out) {
    const std::size_t n = results.size();
    if (n == 0) {
        out << "no duels played\n";
        return;
    }
    const char* second = o.opponent == DuelOpponent::Pilot ? "second pilot" : "computer fish";
    int pilotDuels = 0, secondDuels = 0, unfinished = 0;
    int pilotGames = 0, secondGames = 0, draws = 0;
    std::vector<double> lengths, duelLengths;
    std::map<std::size_t, int> gamesPerDuel;
    std::vector<std::string> errors;
    double gameSeconds = 0;
    for (auto& r : results) {
        pilotDuels += r.winner == "pilot";
        secondDuels += r.winner == "second";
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
        duelLengths.push_back(duel);
        ++gamesPerDuel[r.games.size()];
        if (!r.error.empty() && errors.size() < 3) errors.push_back("duel " + std::to_string(r.index) + ": " + r.error);
    }
    std::sort(lengths.begin(), lengths.end());
    std::sort(duelLengths.begin(), duelLengths.end());
    const double games = static_cast<double>(lengths.size());
    auto pct = [](double k, double of) { return of > 0 ? 100.0 * k / of : 0.0; };
    out << std::fixed << std::setprecision(1);
    out << "simulated " << n << " duels (seed " << o.seed << ", the pilot against the " << second << ") in "
        << wallSeconds << " s: " << lengths.size() << " games, "
        << static_cast<long long>(gameSeconds / std::max(wallSeconds, 1e-9)) << "x real time\n";
    out << "duels     pilot " << pct(pilotDuels, static_cast<double>(n)) << "%, " << second << ' '
        << pct(secondDuels, static_cast<double>(n)) << '%';
    if (unfinished) out << ", unfinished " << pct(unfinished, static_cast<double>(n)) << '%';
    out << '\n';
    out << "games     pilot " << pct(pilotGames, games) << "%, " << second << ' ' << pct(secondGames, games)
        << "%, draws " << pct(draws, games) << "%\n";
    out << "per duel ";
    for (auto& [count, duels] : gamesPerDuel) out << "  " << count << " games " << pct(duels, static_cast<double>(n)) << '%';
    out << '\n';
    out << "length    game p10 " << percentile(lengths, 0.1) << " s, p50 " << percentile(lengths, 0.5) << " s, p90 "
        << percentile(lengths, 0.9) << " s, max " << (lengths.empty() ? 0.0 : lengths.back()) << " s; duel p50 "
        << percentile(duelLengths, 0.5) << " s\n";
    // What ended the losers' games: ceiling, floor, or spikes by wall.
    for (const char* side : {"pilot", "second"}) {
        std::map<std::string, int> causes;
        int lost = 0;
        for (auto& r : results)
            for (auto& g : r.games)
                if (g.winner != "draw" && g.winner != side) {
                    ++lost;
                    const std::string& c = g.cause;
                    ++causes[c.rfind("obstacle-L", 0) == 0   ? "left spikes"
                             : c.rfind("obstacle-R", 0) == 0 ? "right spikes"
                             : c.empty()                     ? "other"
                                                             : c];
                }
        if (!lost) continue;
        out << (std::string_view(side) == "pilot" ? std::string("pilot") : std::string(second)) << " lost to";
        for (auto& [cause, count] : causes) out << ' ' << cause << ' ' << pct(count, lost) << '%';
        out << '\n';
    }
    for (auto& e : errors) out << "  " << e << '\n';
    out << std::defaultfloat;
}

int simulate(const SimulateOptions& o, std::ostream& out, std::ostream& err) {
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<RoundResult> rounds;
    std::vector<DuelResult> duels;
    if (o.duels) duels = playDuels(o);
    else rounds = playRounds(o);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (o.duels) writeDuelSummary(duels, o, wall, out);
    else writeSummary(rounds, o, wall, out);
    if (!o.csv.empty()) {
        std::ofstream f(o.csv);
        if (!f) {
            err << "zorvel: cannot write " << o.csv << '\n';
            return 1;
        }
        if (o.duels) writeDuelCsv(duels, f);
        else writeCsv(rounds, f);
        if (!f.flush()) {
            err << "zorvel: cannot write " << o.csv << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace app
