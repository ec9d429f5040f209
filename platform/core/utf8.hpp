#pragma once
// Text leaves the game (log, dumps, files) as valid UTF-8: a byte that does
// not start or continue a well-formed sequence becomes U+FFFD. Overlong forms,
// surrogates and code points past U+10FFFF count as invalid.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

bool isValidUtf8(std::string_view text);
// Each maximal invalid subpart becomes one U+FFFD; valid text comes back unchanged.
std::string repairUtf8(std::string_view text);

// One code point as UTF-8; surrogates and code points past U+10FFFF become U+FFFD.
void appendUtf8(std::string& out, char32_t cp);

// The longest start of `text` of at most `maxBytes` bytes that does not end
// inside a well-formed sequence: a cut drops a character whole. Bytes of an
// invalid sequence count one by one (the log replaces them anyway).
std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes);

// Outside text quoted in a log line: control characters become '?', so it
// can neither end the line nor start a forged one, and text longer than
// `maxBytes` is cut between characters and ends in "…".
std::string forLogLine(std::string_view text, std::size_t maxBytes);

}  // namespace platform
