/*
 * Writes each line to stderr, to an optional size-limited file and to a list of recent lines, all
 * through write(), which moves to a new file before a line would pass the limit.
 */
#include "platform/core/log.hpp"

#include "platform/core/utf8.hpp"

#include <cstdio>

namespace platform {

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::info(std::string_view line) { write(std::string(line)); }

void Log::error(std::string_view line) { write("ERROR: " + std::string(line)); }

bool Log::openFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    if (file_) std::fclose(file_);
    file_ = f;
    path_ = path;
    // Opening for append need not place the position at the end, and ftell must give the present
    // size.
    std::fseek(file_, 0, SEEK_END);
    bytes_ = std::ftell(file_);
    if (bytes_ < 0) bytes_ = 0;
    if (bytes_ >= kFileLimit) rotate();
    return true;
}

bool Log::rotate() {
    std::fclose(file_);
    file_ = nullptr;
    // Oldest first: ".1" moves to ".2", then the current file to ".1"; the other way round would
    // overwrite a log.
    for (int n = kOlderFiles; n >= 1; --n) {
        const std::string from = n == 1 ? path_ : path_ + "." + std::to_string(n - 1);
        std::rename(from.c_str(), (path_ + "." + std::to_string(n)).c_str());
    }
    file_ = std::fopen(path_.c_str(), "a");
    bytes_ = 0;
    return file_ != nullptr;
}

void Log::write(const std::string& raw) {
    // Lines quote outside text (names, arguments, paths): they leave as UTF-8.
    const std::string line = repairUtf8(raw);
    if (echo_) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    // The extra 1 is the newline. An empty file is not rotated, however long the line.
    if (file_ && bytes_ + static_cast<long>(line.size()) + 1 > kFileLimit && bytes_ > 0) rotate();
    if (file_) {
        std::fprintf(file_, "%s\n", line.c_str());
        bytes_ += static_cast<long>(line.size()) + 1;
        // Flushed line by line so a crash keeps everything up to it.
        std::fflush(file_);
    }
    recent_.push(line);
}

}  // namespace platform
