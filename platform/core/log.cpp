#include "platform/core/log.hpp"

#include "platform/core/utf8.hpp"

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
    return true;
}

void Log::write(const std::string& raw) {
    // Lines quote outside text (names, arguments, paths): they leave as UTF-8.
    const std::string line = repairUtf8(raw);
    if (echo_) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (file_) {
        std::fprintf(file_, "%s\n", line.c_str());
        // Flushed line by line so a crash keeps everything up to it.
        std::fflush(file_);
    }
    recent_.push(line);
}

}  // namespace platform
