#include "app/line_feed.hpp"

#include <chrono>
#include <iostream>

#include "app/script.hpp"
#include "platform/core/bounded_line.hpp"

namespace app {

LineFeed::LineFeed(std::istream& in) : in_(in), shared_(std::make_shared<Shared>()) {
    // The thread holds the shared state, not this object, so standard input
    // can be left blocked in a read when the run ends first.
    reader_ = std::thread([s = shared_, &in] {
        std::string line;
        while (platform::readBoundedLine(in, line, kMaxScriptLine)) {
            // Cut at the limit: the runner refuses it, and nothing after it is read.
            const bool cut = line.size() > kMaxScriptLine;
            std::lock_guard lock(s->m);
            s->lines.push_back(std::move(line));
            s->arrived.notify_all();
            if (cut) break;
        }
        std::lock_guard lock(s->m);
        s->ended = true;
        s->arrived.notify_all();
    });
}

LineFeed::~LineFeed() {
    bool ended;
    {
        std::lock_guard lock(shared_->m);
        ended = shared_->ended;
    }
    // Standard input may never end; any other stream ends with its content.
    if (!ended && &in_ == &std::cin)
        reader_.detach();
    else
        reader_.join();
}

bool LineFeed::next(std::string& line, const std::function<bool()>& stop) {
    std::unique_lock lock(shared_->m);
    for (;;) {
        if (!shared_->lines.empty()) {
            line = std::move(shared_->lines.front());
            shared_->lines.pop_front();
            return true;
        }
        if (shared_->ended || (stop && stop())) return false;
        shared_->arrived.wait_for(lock, std::chrono::milliseconds(20));
    }
}

}  // namespace app
