// The floor under the board's reads: a bare cpp-httplib server that answers
// a fixed top 10 from memory, set up as zorvel-board sets its server up
// (TCP_NODELAY, the same thread count for reads). tools/board_bench.sh
// measures both with wrk in one run.
//
//   board_floor_server            prints "listening on 127.0.0.1:PORT", serves until killed

#include <httplib.h>

#include <iostream>
#include <nlohmann/json.hpp>

int main() {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 1; i <= 10; ++i)
        rows.push_back({{"rank", i}, {"name", "Player " + std::to_string(i)}, {"score", 200 - i}, {"date", "2027-01-01T00:00:00Z"}});
    const std::string body = nlohmann::json{{"board", "main"}, {"top", rows}}.dump();
    httplib::Server s;
    s.new_task_queue = [] { return new httplib::ThreadPool(16); };
    s.set_tcp_nodelay(true);
    s.Get(R"(/v1/boards/([^/]+)/top)", [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/json"); });
    const int port = s.bind_to_any_port("127.0.0.1");
    std::cout << "listening on 127.0.0.1:" << port << std::endl;
    return s.listen_after_bind() ? 0 : 1;
}
