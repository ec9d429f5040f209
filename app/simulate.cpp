#include "app/simulate.hpp"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>

#include "app/round_probe.hpp"
#include "app/session.hpp"
#include "foundation/names.hpp"
#include "round/kontrola_ribe.hpp"
#include "round/obstacle_bands.hpp"
#include "round/pilot.hpp"
#include "scenes/pilot_geometry.hpp"

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;

bool parseInt(const char* text, long long min, long long max, long long& out) {
    const char* end = text + std::char_traits<char>::length(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end && out >= min && out <= max;
}

std::string encode(const RoundResult& r) {
    std::ostringstream s;
    s << r.index << ' ' << r.seed << ' ' << r.score << ' ' << r.coins << ' ' << std::setprecision(17) << r.seconds << ' '
      << r.speed << ' ' << r.cause << '\n';
    return s.str();
}

std::optional<RoundResult> decode(const std::string& line) {
    std::istringstream s(line);
    RoundResult r;
    if (!(s >> r.index >> r.seed >> r.score >> r.coins >> r.seconds >> r.speed)) return std::nullopt;
    s >> std::ws;
    std::getline(s, r.cause);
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
           "  plays N seeded rounds headless with the built-in pilot on all cores and prints\n"
           "  scores by percentile, speed bands reached, causes of death, coins and round lengths;\n"
           "  --csv writes one row per round\n";
}

std::optional<SimulateOptions> parseSimulate(int argc, char** argv, std::string& error) {
    SimulateOptions o;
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
            if (!parseInt(v, 1, 10'000'000, n)) return error = "--rounds takes a count from 1 to 10000000", std::nullopt;
            o.rounds = static_cast<int>(n);
        } else if (a == "--seed") {
            const char* v = value();
            if (!v) return std::nullopt;
            if (!parseInt(v, 0, 4294967295LL, n)) return error = "--seed takes a number from 0 to 4294967295", std::nullopt;
            o.seed = static_cast<std::uint32_t>(n);
        } else if (a == "--jobs") {
            const char* v = value();
            if (!v) return std::nullopt;
            if (!parseInt(v, 1, 1024, n)) return error = "--jobs takes a count from 1 to 1024", std::nullopt;
            o.jobs = static_cast<int>(n);
        } else if (a == "--max-seconds") {
            const char* v = value();
            if (!v) return std::nullopt;
            if (!parseInt(v, 1, 86400, n)) return error = "--max-seconds takes whole seconds from 1 to 86400", std::nullopt;
            o.maxSeconds = static_cast<double>(n);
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
    if (o.rounds == 0) {
        error = "simulate needs --rounds N";
        return std::nullopt;
    }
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

std::vector<RoundResult> playRounds(const SimulateOptions& o) {
    int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
    jobs = std::min(jobs, o.rounds);
    std::vector<RoundResult> results;
    results.reserve(static_cast<std::size_t>(o.rounds));
    if (jobs <= 1) {
        for (int i = 0; i < o.rounds; ++i) results.push_back(playRound(gameSeed(o.seed, i), i, o.maxSeconds));
        return results;
    }
    // Worker processes, not threads: the game's flags are process-wide.
    std::vector<int> fds;
    std::vector<pid_t> pids;
    std::fflush(nullptr);
    for (int w = 0; w < jobs; ++w) {
        int p[2];
        if (::pipe(p) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(p[0]);
            for (int i = w; i < o.rounds; i += jobs) writeAll(p[1], encode(playRound(gameSeed(o.seed, i), i, o.maxSeconds)));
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
                if (auto r = decode(pending[k].substr(0, nl))) results.push_back(std::move(*r));
                pending[k].erase(0, nl + 1);
            }
        }
    }
    for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
    // A worker that failed leaves gaps: those rounds are played here.
    std::vector<bool> have(static_cast<std::size_t>(o.rounds), false);
    for (auto& r : results)
        if (r.index >= 0 && r.index < o.rounds) have[static_cast<std::size_t>(r.index)] = true;
    for (int i = 0; i < o.rounds; ++i)
        if (!have[static_cast<std::size_t>(i)]) results.push_back(playRound(gameSeed(o.seed, i), i, o.maxSeconds));
    std::sort(results.begin(), results.end(), [](const RoundResult& a, const RoundResult& b) { return a.index < b.index; });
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
            if (!parseInt(r.cause.c_str() + prefix.size(), 0, 63, slot)) continue;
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

int simulate(const SimulateOptions& o, std::ostream& out, std::ostream& err) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::vector<RoundResult> results = playRounds(o);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    writeSummary(results, o, wall, out);
    if (!o.csv.empty()) {
        std::ofstream f(o.csv);
        if (!f) {
            err << "zorvel: cannot write " << o.csv << '\n';
            return 1;
        }
        writeCsv(results, f);
        if (!f.flush()) {
            err << "zorvel: cannot write " << o.csv << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace app
