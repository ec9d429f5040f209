#pragma once
// Lines from outside (scripts, recordings) read no further than their limit:
// a line without end, or /dev/zero, costs the limit and no more.

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace platform {

// Reads one line as std::getline does, but stops after `limit` + 1 bytes: a
// longer line comes back cut at that length (line.size() > limit) and the
// rest of the stream is left unread, for the caller to refuse.
inline bool readBoundedLine(std::istream& in, std::string& line, std::size_t limit) {
    line.clear();
    std::istream::sentry ok(in, true);
    if (!ok) return false;
    std::streambuf* buf = in.rdbuf();
    bool any = false;
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
            return any;
        }
        any = true;
        if (c == '\n') return true;
        line.push_back(static_cast<char>(c));
        if (line.size() > limit) return true;
    }
}

// The start of a refused line, short enough to quote in one message line.
inline std::string quotedStart(std::string_view line, std::size_t n = 40) {
    std::string out = "\"";
    for (std::size_t i = 0; i < line.size() && i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        out += c >= 0x20 && c < 0x7f && c != '"' ? static_cast<char>(c) : '?';
    }
    return out + (line.size() > n ? "…\"" : "\"");
}

}  // namespace platform
