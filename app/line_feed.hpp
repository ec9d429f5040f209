#pragma once
// Lines of a streamed script, read on a thread of their own so the game
// thread never blocks on its input: a signal is noticed while waiting for a
// line. Lines are handed out strictly in order.

#include <condition_variable>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace app {

class LineFeed {
public:
    explicit LineFeed(std::istream& in);
    ~LineFeed();
    LineFeed(const LineFeed&) = delete;
    LineFeed& operator=(const LineFeed&) = delete;

    // The next line; false at the end of input or once `stop` says so while waiting.
    bool next(std::string& line, const std::function<bool()>& stop);

private:
    struct Shared {
        std::mutex m;
        std::condition_variable arrived;
        std::deque<std::string> lines;
        bool ended = false;
    };

    std::istream& in_;
    std::shared_ptr<Shared> shared_;
    std::thread reader_;
};

}  // namespace app
