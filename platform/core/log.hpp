#pragma once
// The platform log: plain lines to stderr and to a log file. The engine's own
// errors (unanswered messages, sends to none, failed steps) carry "ERROR: ".

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/recent.hpp"

namespace platform {

class Log {
public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view line);
    void error(std::string_view line);

    // Also append every line to this file (created if missing). The file
    // stays under kFileLimit bytes: a full one becomes "<path>.1", that one
    // "<path>.2", so the last three logs are kept.
    static constexpr long kFileLimit = 1 << 20;
    static constexpr int kOlderFiles = 2;
    bool openFile(const std::string& path);
    void setEcho(bool toStderr) { echo_ = toStderr; }
    // Lines written since the last call, for the script runner's dumps; the
    // oldest half is dropped when more than kRecentLimit wait.
    static constexpr std::size_t kRecentLimit = 4096;
    std::vector<std::string> takeRecent() { return recent_.take(); }
    const std::vector<std::string>& recent() const { return recent_.items(); }

private:
    void write(const std::string& line);
    bool echo_ = true;
    bool rotate();
    std::FILE* file_ = nullptr;
    std::string path_;
    long bytes_ = 0;
    Recent<std::string, kRecentLimit> recent_;
};

}  // namespace platform
