// zorvel-board: a leaderboard server that flies every submitted round again
// before it ranks it.

#include <signal.h>
#include <unistd.h>

#include <climits>
#include <iostream>
#include <string_view>
#include <thread>

#include "app/version.hpp"
#include "board/board_server.hpp"
#include "platform/core/whole_number.hpp"

namespace {

// Goes to standard output for --help and to standard error after a mistake. The defaults quoted
// here are plain text, so a change to ServerOptions or to main's starting values must be repeated
// in it.
const char* kUsage =
    "usage: zorvel-board --db FILE|postgresql://... [--listen ADDR:PORT] [--board ID]... [--open-seeds]\n"
    "                    [--max-round-seconds N] [--allow-origin ORIGIN] [--workers N] [--queue N]\n"
    "                    [--install-rate N] [--address-rate N] [--check-cpu-seconds N]\n"
    "  --db                SQLite file (made when missing) or a PostgreSQL URL\n"
    "  --listen            address and port to serve on (127.0.0.1:8765; port 0 takes a free one)\n"
    "  --board ID          a board it keeps, repeatable (main)\n"
    "  --open-seeds        ranks rounds sent without a round token too (tests, private boards)\n"
    "  --max-round-seconds longest round of game time it checks (3600)\n"
    "  --allow-origin      the web page origin allowed to call it (CORS)\n"
    "  --workers           check worker processes (one per core)\n"
    "  --queue             rounds that may wait for a worker before it answers 503 (2 per worker)\n"
    "  --install-rate      submissions an install may make a minute (10)\n"
    "  --address-rate      requests an address may make a minute to /v1/rounds and /v1/scores (120)\n"
    "  --check-cpu-seconds CPU time one check may take (60)\n";

std::atomic<bool> stopAsked{false};

// Only raises the flag: stopping the server from inside a signal handler could deadlock on a lock
// the interrupted thread holds.
void onSignal(int) { stopAsked = true; }

// Leaves out untouched on failure, so a caller's default survives text that is no number or out of
// range; both bounds are allowed values.
template <class N>
bool number(std::string_view text, N min, N max, N& out) {
    N v{};
    if (!platform::parseWhole(text, v) || v < min || v > max) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The form in which CheckPool::spawn starts this binary again. It is handled before the
    // options, since a worker needs no database or port; an unusable budget falls back to 60.
    if (argc == 3 && std::string_view(argv[1]) == "--check-worker") {
        int budget = 60;
        number<int>(argv[2], 1, 3600, budget);
        return board::runCheckWorker(budget);
    }
    board::ServerOptions o;
    std::string db;
    // Zero workers and a queue of -1 mean not given; a queue of 0 is a real choice, so it can't
    // serve as the mark.
    int workers = 0, queue = -1, cpuSeconds = 60;
    bool boardsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        // Returns the exit status for a usage mistake, so that return bad(...) both reports it and
        // ends main with 2.
        auto bad = [&](const std::string& why) {
            std::cerr << "zorvel-board: " << why << '\n' << kUsage;
            return 2;
        };
        const bool takesValue = a == "--db" || a == "--listen" || a == "--board" || a == "--max-round-seconds" ||
                                a == "--allow-origin" || a == "--workers" || a == "--queue" || a == "--install-rate" ||
                                a == "--address-rate" || a == "--check-cpu-seconds";
        if (takesValue && !v) return bad(std::string(a) + " needs a value");
        // Steps over the value, which is taken as it stands: after --db, even a word starting with
        // dashes is the file name.
        if (takesValue) ++i;
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--version") {
            std::cout << "zorvel-board " << app::gameVersion() << '\n';
            return 0;
        } else if (a == "--db") {
            db = v;
        } else if (a == "--listen") {
            const std::string_view s = v;
            // The last colon splits off the port, since an IPv6 address holds colons itself:
            // [::1]:8765 gives [::1] and 8765, and the brackets are then removed to leave ::1.
            const auto colon = s.rfind(':');
            if (colon == std::string_view::npos || colon == 0 || !number<int>(s.substr(colon + 1), 0, 65535, o.port))
                return bad("--listen wants ADDRESS:PORT, e.g. 127.0.0.1:8765");
            o.host = std::string(s.substr(0, colon));
            if (o.host.size() > 2 && o.host.front() == '[' && o.host.back() == ']') o.host = o.host.substr(1, o.host.size() - 2);
        } else if (a == "--board") {
            const std::string_view id = v;
            if (id.empty() || id.size() > 64 ||
                !std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }))
                return bad("--board wants an id of letters, digits, - and _");
            // The first --board replaces the built-in list and later ones add to it: --board a
            // --board b keeps a and b, without main.
            if (!boardsGiven) o.boards.clear();
            boardsGiven = true;
            o.boards.emplace_back(id);
        } else if (a == "--open-seeds") {
            o.openSeeds = true;
        } else if (a == "--max-round-seconds") {
            int n = 0;
            if (!number<int>(v, 1, 86400, n)) return bad("--max-round-seconds wants 1 to 86400");
            o.maxRoundSeconds = n;
        } else if (a == "--allow-origin") {
            o.allowOrigin = v;
            if (o.allowOrigin.rfind("http://", 0) != 0 && o.allowOrigin.rfind("https://", 0) != 0)
                return bad("--allow-origin wants an origin such as https://zorvel.example.org");
        } else if (a == "--workers") {
            if (!number<int>(v, 1, 1024, workers)) return bad("--workers wants 1 to 1024");
        } else if (a == "--queue") {
            if (!number<int>(v, 0, 100000, queue)) return bad("--queue wants 0 to 100000");
        } else if (a == "--install-rate") {
            if (!number<int>(v, 1, 1000000, o.installPerMinute)) return bad("--install-rate wants a positive number");
        } else if (a == "--address-rate") {
            if (!number<int>(v, 1, 1000000, o.addressPerMinute)) return bad("--address-rate wants a positive number");
        } else if (a == "--check-cpu-seconds") {
            if (!number<int>(v, 1, 3600, cpuSeconds)) return bad("--check-cpu-seconds wants 1 to 3600");
        } else {
            return bad("unknown option " + std::string(a));
        }
    }
    if (db.empty()) {
        std::cerr << "zorvel-board: --db is needed\n" << kUsage;
        return 2;
    }
    ::signal(SIGPIPE, SIG_IGN);

    // The workers start before any thread of the server does.
    std::unique_ptr<board::CheckPool> pool;
    std::unique_ptr<board::BoardStore> store;
    try {
        char self[PATH_MAX];
        // readlink writes no terminating zero, so one byte of the buffer is held back for it.
        const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0) throw std::runtime_error("cannot find this program's own path");
        self[n] = '\0';
        // CheckPool would settle this number itself, but the default queue below depends on it:
        // with 8 workers 16 rounds may wait, so 24 can be in flight.
        if (workers <= 0) workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        pool = std::make_unique<board::CheckPool>(self, workers, queue < 0 ? 2 * workers : queue, cpuSeconds);
        store = board::openStore(db);
    } catch (const std::exception& e) {
        std::cerr << "zorvel-board: " << e.what() << '\n';
        return 1;
    }
    board::BoardServer server(o, std::move(store), std::move(pool));
    // Binding apart from serving makes the actual port known in time to print it, which matters
    // when port 0 was asked for.
    const int port = server.bind();
    if (port < 0) {
        std::cerr << "zorvel-board: cannot listen on " << o.host << ':' << o.port << '\n';
        return 1;
    }
    std::cout << "zorvel-board listening on " << o.host << ':' << port << std::endl;
    ::signal(SIGTERM, onSignal);
    ::signal(SIGINT, onSignal);
    // Does the stopping on an ordinary thread, since run() holds the main one; a signal is noticed
    // within about 50 ms.
    std::thread watcher([&] {
        while (!stopAsked) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        server.stop();
    });
    server.run();
    // If run() returns without a signal, the watcher would still be polling and join would never
    // return.
    stopAsked = true;
    watcher.join();
    return 0;
}
