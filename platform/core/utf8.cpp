/*
 * Checks, repairs, builds and cuts UTF-8. Validation, repair and cutting all walk the text with
 * sequenceAt, whose sign tells a good sequence from a bad one and whose size says how far to move
 * on, so they agree on where characters begin. forLogLine builds on the cut made by utf8Prefix.
 */
#include "platform/core/utf8.hpp"

#include <cstddef>
#include <cstdint>

namespace platform {

namespace {

// Length of the well-formed sequence starting at `i`, or the length of its
// maximal invalid subpart as a negative number (at least one byte).
int sequenceAt(std::string_view s, std::size_t i) {
    // Bytes are read as unsigned, since char may be signed and bytes from 0x80 up would then
    // compare as negative.
    const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t c = b(i);
    if (c < 0x80) return 1;
    int need = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;  // the second byte's range
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        // A stray continuation byte, C0 and C1 (which could only begin overlong forms) and F5
        // upwards can start nothing.
        return -1;
    }
    for (int k = 1; k <= need; ++k) {
        const std::size_t at = i + static_cast<std::size_t>(k);
        if (at >= s.size()) return -k;
        const std::uint8_t d = b(at);
        const bool ok = k == 1 ? (d >= lo && d <= hi) : (d >= 0x80 && d <= 0xBF);
        // The k bytes before this one fitted and form the bad part; this one is left to be read
        // afresh. E2 82 41 gives -2, so repairUtf8 writes one U+FFFD and then keeps the 41 as "A".
        if (!ok) return -k;
    }
    return need + 1;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const int n = sequenceAt(text, i);
        if (n < 0) return false;
        i += static_cast<std::size_t>(n);
    }
    return true;
}

std::string repairUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        const int n = sequenceAt(text, i);
        if (n > 0) {
            out.append(text.substr(i, static_cast<std::size_t>(n)));
            i += static_cast<std::size_t>(n);
        } else {
            // U+FFFD in UTF-8. It takes three bytes even when it replaces one, so the output can
            // be longer than the input.
            out += "\xEF\xBF\xBD";
            i += static_cast<std::size_t>(-n);
        }
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) cp = 0xfffd;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        // U+20AC splits into 2, 02 and 2C, giving E2 82 AC.
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = 0;
    while (end < maxBytes) {
        const int n = sequenceAt(text, end);
        if (n > 0) {
            // With "a" followed by a three-byte character and maxBytes 3, end is 1 and 1 + 3
            // exceeds 3, so only "a" is kept.
            if (end + static_cast<std::size_t>(n) > maxBytes) break;
            end += static_cast<std::size_t>(n);
        } else {
            ++end;
        }
    }
    return text.substr(0, end);
}

std::string forLogLine(std::string_view text, std::size_t maxBytes) {
    const std::string_view kept = utf8Prefix(text, maxBytes);
    std::string out;
    out.reserve(kept.size() + 3);
    for (char c : kept) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass through unchanged, so characters of several bytes stay whole.
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    // The ellipsis comes on top of maxBytes, so the result can be longer than that limit.
    if (kept.size() < text.size()) out += "\u2026";
    return out;
}

}  // namespace platform
