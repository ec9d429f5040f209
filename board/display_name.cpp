/*
 * Turns the raw bytes of a name into code points, judges them there, and writes the accepted
 * stretch back as UTF-8. Decoding comes first, then the refusal of unwanted code points anywhere
 * in the name, then trimming and the length test. A failure at any of these steps gives nullopt.
 */
#include "board/display_name.hpp"

#include <vector>

namespace board {

namespace {

// Decodes strict UTF-8 (no overlongs, no surrogates); false on any fault.
bool decode(std::string_view s, std::vector<char32_t>& out) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow; a stray continuation byte such
        // as 0x80 gives -1. E2 82 AC has n = 2 and builds up 0x2, 0x82, then 0x20AC.
        int n = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (n < 0) return false;
        char32_t c = n == 0 ? b : n == 1 ? (b & 0x1F) : n == 2 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k <= n; ++k) {
            if (i + static_cast<std::size_t>(k) >= s.size()) return false;
            const auto cont = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cont & 0xC0) != 0x80) return false;
            c = (c << 6) | (cont & 0x3F);
        }
        // The smallest value each length may carry: C0 80 decodes to 0, below 0x80, and is refused
        // as overlong.
        static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        out.push_back(c);
        i += static_cast<std::size_t>(n) + 1;
    }
    return true;
}

bool blank(char32_t c) {
    return c == ' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool refused(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;                  // control characters
    if (c == 0x061C || c == 0x200E || c == 0x200F) return true;             // bidi marks
    if (c >= 0x202A && c <= 0x202E) return true;                            // embeddings and overrides
    if (c >= 0x2066 && c <= 0x2069) return true;                            // isolates
    if (c == 0x2028 || c == 0x2029 || c == 0xFEFF || c == 0xFFFC || c == 0xFFFD) return true;  // breaks, BOM, replacements
    if ((c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000) return true;  // private use
    // The mask catches the last two code points of each plane, such as 0x1FFFE and 0x1FFFF.
    if ((c & 0xFFFE) == 0xFFFE || (c >= 0xFDD0 && c <= 0xFDEF)) return true;  // noncharacters
    return false;
}

std::string encode(const std::vector<char32_t>& cps, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        const char32_t c = cps[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> displayName(std::string_view raw) {
    // Bytes, not code points: 24 code points need at most 96, so the rest is room for blanks, and
    // the cap bounds the decoding work.
    if (raw.size() > 4 * 64) return std::nullopt;
    std::vector<char32_t> cps;
    if (!decode(raw, cps)) return std::nullopt;
    // Runs before trimming, so a tab or newline at either end refuses the name instead of being
    // cut off.
    for (char32_t c : cps)
        if (refused(c)) return std::nullopt;
    std::size_t from = 0, to = cps.size();
    while (from < to && blank(cps[from])) ++from;
    while (to > from && blank(cps[to - 1])) --to;
    // An empty or all-blank name arrives here with to equal to from.
    if (to == from || to - from > static_cast<std::size_t>(kMaxNameCodePoints)) return std::nullopt;
    return encode(cps, from, to);
}

}  // namespace board
