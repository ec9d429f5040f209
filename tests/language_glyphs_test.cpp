// Every shipped text drawn with the fonts it is given: no glyph missing.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <map>

#include "localisation/jezici.hpp"
#include "localisation/text_asset.hpp"
#include "platform/core/resources.hpp"
#include "platform/sdl/text_renderer.hpp"
#include "platform/text/text_shaping.hpp"
#include "scenes/thai_texts.hpp"

using namespace platform;
using namespace zorvel;

namespace {

// Points the shared resource directory at the source tree just for the load and resets it before
// either throw, so a bad asset does not leave it changed for later tests. It throws because a
// function that returns a value cannot use the ASSERT macros.
TextAsset shipped(std::string_view word) {
    setResourceDirectory(ZORVEL_SOURCE_DIR "/assets");
    auto text = loadTextResource("Lokalizacija/" + std::string(word));
    setResourceDirectory("");
    if (!text) throw std::runtime_error("no asset " + std::string(word));
    auto a = TextAsset::parse(*text);
    if (!a) throw std::runtime_error("asset does not parse: " + std::string(word));
    return *a;
}

class LanguageGlyphs : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
    void TearDown() override {
        // The fonts are closed first, since SDL_ttf must still be running when they are freed.
        for (auto& [path, f] : fonts) TTF_CloseFont(f);
        TTF_Quit();
    }
    TTF_Font* font(TextScript s) {
        const std::string path = TextRenderer::defaultFontDir() + "/" + fontFileFor(s, false);
        // A font that fails to open is cached as null too, so it is tried once and missing()
        // reports it. The size of 20 has no bearing on which glyphs a font holds.
        auto [it, added] = fonts.try_emplace(path, nullptr);
        if (added) it->second = TTF_OpenFont(path.c_str(), 20);
        return it->second;
    }
    // The characters of `text` that the font of their run lacks, as drawn in `order`.
    std::string missing(const std::string& text, LineOrder order) {
        std::string out;
        for (const auto& line : layoutLines(text, order))
            for (const TextRun& run : line) {
                // The font is chosen for each run, so a line mixing scripts is checked against the
                // font that draws each part.
                TTF_Font* f = font(run.script);
                if (!f) return "no font for a run";
                for (char32_t c : run.text)
                    if (!TTF_GlyphIsProvided32(f, c)) out += " U+" + std::to_string(static_cast<unsigned>(c));
            }
        return out;
    }
    std::map<std::string, TTF_Font*> fonts;
};

TEST_F(LanguageGlyphs, EveryEntryOfEveryLanguageHasItsGlyphs) {
    for (const jezici::Jezik& j : jezici::kJezici) {
        const TextAsset a = shipped(j.rec);
        const bool arabic = j.rec == jezici::kArapski;
        // Asking for entries below size() keeps the pointer from entry(k) non-null.
        for (int k = 0; k < static_cast<int>(a.size()); ++k) {
            const std::string& t = a.entry(k)->text;
            // Arabic labels show the shaped text, drawn as it is.
            const std::string gaps = arabic ? missing(shapeArabicText(t), LineOrder::Visual) : missing(t, LineOrder::Logical);
            EXPECT_EQ(gaps, "") << j.rec << " entry " << k << ": \"" << t << "\"";
        }
    }
}

TEST_F(LanguageGlyphs, TheThaiLabelsShowTheThaiAssetsTexts) {
    const TextAsset a = shipped(jezici::kTajlandski);
    for (int k = 0; k < 30; ++k) {
        // The scene code supplies its own Thai texts, so changing either them or the asset alone
        // fails here. Reading 30 entries relies on the asset having that many, which
        // LanguageAssets checks.
        const std::string t = scenes::thaiEntryTexts()[static_cast<std::size_t>(k)];
        EXPECT_EQ(t, a.entry(k)->text) << "entry " << k;
        EXPECT_EQ(missing(t, LineOrder::Logical), "") << "entry " << k;
    }
}

}  // namespace
