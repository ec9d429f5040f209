#pragma once
// Text preparation that needs no SDL: UTF conversions, Arabic shaping and
// bidi reordering through FriBidi, and splitting a line into runs that each
// go to one font (the Thai font has no digits or Latin, the Arabic font no Latin).

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextScript { Other, Thai, Arabic };

struct TextRun {
    TextScript script = TextScript::Other;
    std::u32string text;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Invalid UTF-8 sequences become U+FFFD.
std::u32string utf8ToUtf32(std::string_view s);
std::string utf32ToUtf8(std::u32string_view s);

TextScript scriptOf(char32_t c);
bool containsArabic(std::u32string_view s);

// One line (no '\n') of right-to-left text, ready to draw left to right
// without further shaping: tashkeel dropped, digits as Arabic-Indic,
// letters in their joined presentation forms, in visual order, and no
// U+FEFF fillers left by lam-alef ligatures.
std::u32string shapeArabicLine(std::u32string_view line);

// Splits a line into runs of one script. Spaces join the run they sit in
// (or the next one at the start), so a run is a whole phrase where possible.
std::vector<TextRun> splitRuns(std::u32string_view line);

// Splits on '\n'; an empty text gives one empty line.
std::vector<std::u32string> splitLines(std::u32string_view text);

// A whole text, line by line through shapeArabicLine: what a label shows
// once its Arabic is shaped (the "arabic-visual" labels draw it as it is).
std::string shapeArabicText(std::string_view utf8);

// How a label's lines reach the screen: shaped where they hold Arabic,
// shaped every one (right to left), or already shaped and drawn as given.
enum class LineOrder { Logical, RightToLeft, Visual };

// A label's text as it is drawn: lines of runs, each run left to right.
// Lines with Arabic in them (every line, with RightToLeft) go through
// shapeArabicLine first; Visual lines are only split into runs.
std::vector<std::vector<TextRun>> layoutLines(std::string_view utf8, LineOrder order);
inline std::vector<std::vector<TextRun>> layoutLines(std::string_view utf8, bool rightToLeft) {
    return layoutLines(utf8, rightToLeft ? LineOrder::RightToLeft : LineOrder::Logical);
}

// The Noto font file (name only) that draws a run of this script.
const char* fontFileFor(TextScript script, bool bold);

}  // namespace platform
