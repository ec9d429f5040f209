// Preparing text for drawing: Arabic shaping and order, runs per font.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/sdl/text_renderer.hpp"
#include "platform/text/text_shaping.hpp"

using namespace platform;

namespace {

std::u32string u32(const char* utf8) { return utf8ToUtf32(utf8); }

bool isArabicLetterForm(char32_t c) { return (c >= 0xfe70 && c <= 0xfefc) || (c >= 0x0621 && c <= 0x064a); }

TEST(TextShaping, Utf8RoundTripsAndReplacesBrokenBytes) {
    const char* text = "Aé€😀ไทยعربي";
    EXPECT_EQ(utf32ToUtf8(u32(text)), text);
    EXPECT_EQ(u32("Zorvel").size(), 6u);
    EXPECT_EQ(u32("\xc3"), U"\uFFFD");           // cut short
    EXPECT_EQ(u32("a\xffz"), U"a\uFFFDz");        // never a lead byte
    EXPECT_EQ(u32("\xe2\x28\xa1"), U"\uFFFD(\uFFFD");  // bad continuation
}

TEST(TextShaping, ArabicWithNumberComesOutInVisualOrderWithArabicIndicDigits) {
    // "Points 250": the word is read first, so it sits on the right.
    std::u32string out = shapeArabicLine(u32("النقاط 250"));
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.find_first_of(U"0123456789"), std::u32string::npos);
    auto number = out.find(U"\u0662\u0665\u0660");
    ASSERT_NE(number, std::u32string::npos) << "digits keep their left-to-right order";
    EXPECT_EQ(number, 0u) << "the number is left of the word";
    // The word's first letter (alef) ends up rightmost, the last (ta) leftmost of the word.
    EXPECT_TRUE(out.back() == 0xfe8d || out.back() == 0xfe8e) << std::hex << static_cast<unsigned>(out.back());
    EXPECT_TRUE(std::all_of(out.begin() + 4, out.end(), isArabicLetterForm));
}

TEST(TextShaping, ArabicLettersTakeJoinedForms) {
    // Baa between two letters joins on both sides: its medial form.
    std::u32string out = shapeArabicLine(u32("ببب"));
    EXPECT_EQ(out, U"\uFE90\uFE92\uFE91");
}

TEST(TextShaping, LamAlefLigatureLeavesNoFiller) {
    for (const char* text : {"لا", "سلام", "الإعدادات", "لأن"}) {
        std::u32string out = shapeArabicLine(u32(text));
        EXPECT_EQ(out.find(U'\uFEFF'), std::u32string::npos) << text;
        EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](char32_t c) { return c >= 0xfef5 && c <= 0xfefc; }))
            << text << ": lam-alef became one ligature";
    }
}

TEST(TextShaping, TashkeelIsDropped) {
    EXPECT_EQ(shapeArabicLine(u32("مَرْحَبًا")), shapeArabicLine(u32("مرحبا")));
    EXPECT_EQ(shapeArabicLine(u32("\u0627\u0670\u06D6\u0628")), shapeArabicLine(u32("\u0627\u0628")));
    // U+06DD (end of ayah) is a sign, not a mark: it stays.
    EXPECT_NE(shapeArabicLine(u32("\u06DD\u0627")).find(U'\u06DD'), std::u32string::npos);
}

TEST(TextShaping, LatinInsideArabicKeepsItsOrder) {
    std::u32string out = shapeArabicLine(u32("العب Zorvel الآن"));
    EXPECT_NE(out.find(U"Zorvel"), std::u32string::npos);
}

TEST(TextShaping, RunsSplitByScriptWithSpacesKeptInTheirRun) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"คะแนน 123 abc", {{TextScript::Thai, U"คะแนน "}, {TextScript::Other, U"123 abc"}}},
        {"เหรียญ: 5", {{TextScript::Thai, U"เหรียญ"}, {TextScript::Other, U": 5"}}},
        {"Zorvel ไทย", {{TextScript::Other, U"Zorvel "}, {TextScript::Thai, U"ไทย"}}},
        {"  ไทย", {{TextScript::Thai, U"  ไทย"}}},
        {"Привет, Ελλάδα, Tiếng Việt", {{TextScript::Other, U"Привет, Ελλάδα, Tiếng Việt"}}},
        {"ﻻ ١٢ ok", {{TextScript::Arabic, U"ﻻ ١٢ "}, {TextScript::Other, U"ok"}}},
        {"   ", {{TextScript::Other, U"   "}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitRuns(u32(c.text)), c.runs) << c.text;
}

TEST(TextShaping, LinesAreShapedOneByOne) {
    auto lines = layoutLines("Score\nالنقاط 7\n", false);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (std::vector<TextRun>{{TextScript::Other, U"Score"}}));
    ASSERT_EQ(lines[1].size(), 1u);
    EXPECT_EQ(lines[1][0].script, TextScript::Arabic);
    EXPECT_EQ(lines[1][0].text.front(), U'\u0667') << "the digit is on the left";
    EXPECT_TRUE(lines[2].empty());
    // An Arabic label shows even a bare number in Arabic-Indic digits.
    EXPECT_EQ(layoutLines("42", true)[0], (std::vector<TextRun>{{TextScript::Arabic, U"\u0664\u0662"}}));
    EXPECT_EQ(layoutLines("42", false)[0], (std::vector<TextRun>{{TextScript::Other, U"42"}}));
}

// Every character handed to a font must have a glyph in it: the Thai font
// has no digits or Latin, the Arabic font no Latin, and neither has U+FEFF.
TEST(TextShaping, EveryRunGetsAFontThatHasItsGlyphs) {
    ASSERT_EQ(TTF_Init(), 0);
    const char* texts[] = {
        "คะแนน 123 abc!",      "เหรียญ: 5 ×2",         "สูงสุด 10 (ใหม่)", "النقاط: 250",
        "الإعدادات، لا؟ (٣)", "العب Zorvel الآن 3!",  "Tiếng Việt 2024",  "Привет 7", "Ελληνικά 9",
        "Größe – «Zorvel»",
    };
    for (bool bold : {false, true}) {
        for (const char* text : texts) {
            for (const auto& line : layoutLines(text, false)) {
                for (const TextRun& run : line) {
                    std::string path = TextRenderer::defaultFontDir() + "/" + fontFileFor(run.script, bold);
                    TTF_Font* f = TTF_OpenFont(path.c_str(), 20);
                    ASSERT_NE(f, nullptr) << path;
                    for (char32_t c : run.text)
                        EXPECT_TRUE(TTF_GlyphIsProvided32(f, c))
                            << text << ": U+" << std::hex << static_cast<unsigned>(c) << " missing in " << path;
                    TTF_CloseFont(f);
                }
            }
        }
    }
    TTF_Quit();
}

}  // namespace
