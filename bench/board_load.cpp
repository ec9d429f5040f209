// A submission load on a board server, on loopback only and bounded in
// count and time: K clients each send recorded rounds (every one from an
// install of its own, as many players would) until N are answered or the
// time is up. Reports accepted per second and the answer time's p50 and p99.
//
//   board_load PORT ROUND_FILE SCORE [CLIENTS] [SUBMISSIONS] [SECONDS]   (4, 200, 60)
// The server must run with --open-seeds and rates high enough for the load.

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: board_load PORT ROUND_FILE SCORE [CLIENTS] [SUBMISSIONS] [SECONDS]\n");
        return 2;
    }
    const int port = std::atoi(argv[1]);
    std::ifstream f(argv[2]);
    std::stringstream text;
    text << f.rdbuf();
    const std::string recording = text.str();
    const int score = std::atoi(argv[3]);
    const int clients = argc > 4 ? std::clamp(std::atoi(argv[4]), 1, 256) : 4;
    const int total = argc > 5 ? std::clamp(std::atoi(argv[5]), 1, 100000) : 200;
    const double seconds = argc > 6 ? std::clamp(std::atof(argv[6]), 1.0, 600.0) : 60;
    if (port <= 0 || recording.empty()) return 2;

    std::atomic<int> next{0}, accepted{0}, refused{0}, failed{0};
    std::mutex m;
    std::vector<double> times;
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    std::vector<std::thread> threads;
    for (int k = 0; k < clients; ++k)
        threads.emplace_back([&] {
            httplib::Client c("127.0.0.1", port);
            c.set_read_timeout(120, 0);
            c.set_tcp_nodelay(true);
            for (int i; (i = next++) < total && std::chrono::steady_clock::now() < end;) {
                const std::string body = nlohmann::json{{"board", "main"}, {"name", "Load " + std::to_string(i)},
                                                        {"install", "load-install-" + std::to_string(i)},
                                                        {"recording", recording}, {"score", score}}
                                             .dump();
                const auto t0 = std::chrono::steady_clock::now();
                auto res = c.Post("/v1/scores", body, "application/json");
                const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                if (!res) ++failed;
                else if (res->status == 200) ++accepted;
                else ++refused;
                std::lock_guard lock(m);
                times.push_back(t);
            }
        });
    for (auto& t : threads) t.join();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::sort(times.begin(), times.end());
    auto pct = [&](double p) { return times.empty() ? 0.0 : times[static_cast<std::size_t>(p * static_cast<double>(times.size() - 1))]; };
    std::printf("board_load: %d clients, %zu answered in %.2f s: %d accepted (%.1f a second), %d refused or busy, %d without answer\n",
                clients, times.size(), wall, accepted.load(), accepted / wall, refused.load(), failed.load());
    std::printf("  answer time p50 %.1f ms, p99 %.1f ms\n", 1000 * pct(0.5), 1000 * pct(0.99));
    return accepted > 0 ? 0 : 1;
}
