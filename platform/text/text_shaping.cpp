/*
 * Turns UTF-8 text into lines of single-script runs that can be drawn left to right, each with one
 * font. Text is decoded to code points, cut into lines, shaped and reordered where it needs Arabic
 * treatment, and then split into runs. Shaping comes before splitting because it changes both the
 * characters and their order. The functions keep no state between calls.
 */
#include "platform/text/text_shaping.hpp"

#include <fribidi.h>

#include <algorithm>

#include "platform/core/utf8.hpp"

namespace platform {

std::u32string utf8ToUtf32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // Number of continuation bytes the lead byte announces, or -1 for a byte that cannot start
        // a sequence.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xe ? 2 : (b >> 3) == 0x1e ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped, so a valid character after a broken sequence is kept: C3
            // 41 gives U+FFFD and then 'A'. A cut-off E2 82 at the end gives two U+FFFD.
            ++i;
            continue;
        }
        // The shifted mask keeps the payload bits of the lead byte. For E2 82 AC, extra is 2 and
        // the mask 0x0f, leaving 2; adding six bits from each following byte gives 0x82 and then
        // 0x20AC.
        char32_t c = extra == 0 ? b : b & (0x3f >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((n & 0xc0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (n & 0x3f);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string utf32ToUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) appendUtf8(out, c);
    return out;
}

TextScript scriptOf(char32_t c) {
    if (c >= 0x0e00 && c <= 0x0e7f) return TextScript::Thai;
    // The last two ranges hold the presentation forms that shaping produces, so shaped text is
    // still recognized when splitRuns looks at it.
    if ((c >= 0x0600 && c <= 0x06ff) || (c >= 0x0750 && c <= 0x077f) || (c >= 0x08a0 && c <= 0x08ff) ||
        (c >= 0xfb50 && c <= 0xfdff) || (c >= 0xfe70 && c <= 0xfeff))
        return TextScript::Arabic;
    return TextScript::Other;
}

bool containsArabic(std::u32string_view s) {
    return std::any_of(s.begin(), s.end(), [](char32_t c) { return scriptOf(c) == TextScript::Arabic; });
}

namespace {

// Harakat and Quranic marks: Noto Sans Arabic places them poorly without
// real shaping, and the game's texts read fine without them.
bool isTashkeel(char32_t c) {
    // The Arabic-Indic digits 0660 to 0669 lie between the first range and 0670, so they are kept.
    return (c >= 0x064b && c <= 0x065f) || c == 0x0670 || (c >= 0x06d6 && c <= 0x06ed && c != 0x06dd && c != 0x06de);
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0xa0; }

}  // namespace

std::u32string shapeArabicLine(std::u32string_view line) {
    std::vector<FriBidiChar> str;
    str.reserve(line.size());
    for (char32_t c : line) {
        if (isTashkeel(c)) continue;
        // Done before the bidi types are read, so the digits are ordered as Arabic numbers: '7'
        // becomes U+0667.
        if (c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        str.push_back(static_cast<FriBidiChar>(c));
    }
    if (str.empty()) return {};
    auto len = static_cast<FriBidiStrIndex>(str.size());

    // Parallel arrays, one entry per character of `str`, so they are sized only after the marks
    // are dropped.
    std::vector<FriBidiCharType> types(str.size());
    std::vector<FriBidiBracketType> brackets(str.size());
    std::vector<FriBidiLevel> levels(str.size());
    std::vector<FriBidiArabicProp> joining(str.size());
    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0) {
        // When FriBidi fails, the line comes back untouched, with its marks and original digits.
        return std::u32string(line);
    }
    // Joining looks at neighbours in logical order, so letters get their joined forms before the
    // line is reordered for display.
    fribidi_get_joining_types(str.data(), len, joining.data());
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels.data(), len, joining.data(), str.data());
    if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), len, 0, base, levels.data(), str.data(), nullptr) == 0) {
        return std::u32string(line);
    }

    std::u32string out;
    out.reserve(str.size());
    for (FriBidiChar c : str)
        if (c != 0xfeff) out.push_back(static_cast<char32_t>(c));
    return out;
}

std::vector<TextRun> splitRuns(std::u32string_view line) {
    std::vector<TextRun> runs;
    std::u32string leadingSpaces;
    for (char32_t c : line) {
        if (isSpace(c)) {
            // Only spaces before the first visible character are held back. Later ones go to the
            // run before them, so a Thai word, a space and "12" give a Thai run ending in the
            // space and an Other run "12".
            if (runs.empty())
                leadingSpaces.push_back(c);
            else
                runs.back().text.push_back(c);
            continue;
        }
        TextScript s = scriptOf(c);
        if (runs.empty() || runs.back().script != s) {
            runs.push_back({s, leadingSpaces});
            leadingSpaces.clear();
        }
        runs.back().text.push_back(c);
    }
    // A line of spaces alone still gives one run; an empty line gives none.
    if (runs.empty() && !leadingSpaces.empty()) runs.push_back({TextScript::Other, leadingSpaces});
    return runs;
}

std::vector<std::u32string> splitLines(std::u32string_view text) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        // Dropping '\r' makes "\r\n" count as one break. A text ending in '\n' gets an empty last
        // line.
        if (c == U'\n')
            lines.emplace_back();
        else if (c != U'\r')
            lines.back().push_back(c);
    }
    return lines;
}

std::string shapeArabicText(std::string_view utf8) {
    std::u32string out;
    bool first = true;
    for (const std::u32string& line : splitLines(utf8ToUtf32(utf8))) {
        if (!first) out.push_back(U'\n');
        first = false;
        // Each line is shaped even without Arabic in it, so its ASCII digits change too.
        out += shapeArabicLine(line);
    }
    return utf32ToUtf8(out);
}

std::vector<std::vector<TextRun>> layoutLines(std::string_view utf8, LineOrder order) {
    std::vector<std::vector<TextRun>> out;
    for (const std::u32string& line : splitLines(utf8ToUtf32(utf8))) {
        // Visual lines must skip shaping, which would reorder them a second time. With Logical, a
        // line without Arabic keeps its ASCII digits.
        bool shape = order == LineOrder::RightToLeft || (order == LineOrder::Logical && containsArabic(line));
        out.push_back(splitRuns(shape ? shapeArabicLine(line) : line));
    }
    return out;
}

const char* fontFileFor(TextScript script, bool bold) {
    switch (script) {
        case TextScript::Thai: return bold ? "NotoSansThai-Bold.ttf" : "NotoSansThai-Regular.ttf";
        case TextScript::Arabic: return bold ? "NotoSansArabic-Bold.ttf" : "NotoSansArabic-Regular.ttf";
        case TextScript::Other: break;
    }
    return bold ? "NotoSans-Bold.ttf" : "NotoSans-Regular.ttf";
}

}  // namespace platform
