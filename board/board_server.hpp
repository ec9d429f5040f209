#pragma once
// The board's HTTP face, under /v1 (docs/board.md has the API with
// examples): rounds handed out with a seed the server chooses, scores
// accepted only after their round has been flown again, the top of a board
// and an install's standing, health and metrics. Every refusal has its own
// status, JSON word and metrics label.

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "board/board_store.hpp"
#include "board/check_pool.hpp"
#include "board/metrics.hpp"
#include "board/rate_limit.hpp"

namespace httplib {
class Server;
}

namespace board {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8765;  // 0: any free port
    std::vector<std::string> boards{"main"};
    bool openSeeds = false;
    double maxRoundSeconds = 3600;
    int installPerMinute = 10;
    int addressPerMinute = 120;
    std::string allowOrigin;  // "" sends no CORS headers
    int readers = 16;         // threads kept for reads beyond the checks
    static constexpr std::size_t kMaxBody = 4u << 20;
    static constexpr std::int64_t kTokenSeconds = 24 * 3600;
};

class BoardServer {
public:
    BoardServer(ServerOptions options, std::unique_ptr<BoardStore> store, std::unique_ptr<CheckPool> pool);
    ~BoardServer();
    // The port bound (the chosen one when asked for 0), or -1.
    int bind();
    // Serves until stop().
    bool run();
    void stop();
    Metrics& metrics() { return metrics_; }

private:
    void routes();
    struct Impl;
    ServerOptions options_;
    std::unique_ptr<BoardStore> store_;
    std::unique_ptr<CheckPool> pool_;
    Metrics metrics_;
    RateLimit perInstall_, perAddress_;
    std::unique_ptr<httplib::Server> http_;
    // The answers of /top, kept for a second (another server on the same
    // database may have ranked a score meanwhile) and dropped at every score
    // this one accepts: reads are a board's hot path.
    struct CachedTop {
        std::string body;
        std::chrono::steady_clock::time_point at;
    };
    std::mutex topMutex_;
    std::map<std::string, CachedTop> topCache_;
    // Counts the scores accepted: a read that began before one may not keep
    // what it read (it would hide that score for a second).
    std::uint64_t topGeneration_ = 0;
};

}  // namespace board
