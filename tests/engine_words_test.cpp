// The engine carries none of the game's words: no string or character
// literal under platform/ spells the product's name or one of the game's
// sorting layers. The game gives them at start-up (app/product.cpp, the
// scenes' sorting layers); comments may name them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/product.hpp"
#include "platform/render/sorting_layers.hpp"
#include "scenes/sorting_layers.hpp"

namespace {

struct Literal {
    // Counted from 1, and the line on which the literal opens, even when a raw string runs over
    // several.
    int line = 0;
    std::string text;  // as written, between its quotes
};

// The cast matters: isalnum is undefined for negative values, which bytes of UTF-8 text can be
// where char is signed.
bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The string and character literals of C++ source, comments skipped. Enough
// of the language for the engine's own files: raw strings, escapes, literal
// prefixes and digit separators (100'000 is a number, not a character).
std::vector<Literal> literalsOf(const std::string& src) {
    std::vector<Literal> out;
    int line = 1;
    std::size_t i = 0;
    const std::size_t n = src.size();
    // Moves i forward while counting the newlines passed, and stops at the end of the source.
    // Spans that may cross lines, such as block comments and raw strings, must go through it or
    // later line numbers come out too low.
    auto advance = [&](std::size_t to) {
        for (; i < to && i < n; ++i)
            if (src[i] == '\n') ++line;
    };
    while (i < n) {
        const char c = src[i];
        if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            // Stops on the newline itself, which the last branch then steps over and counts.
            advance(src.find('\n', i) == std::string::npos ? n : src.find('\n', i));
        } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            const std::size_t end = src.find("*/", i + 2);
            // An unclosed comment takes the rest of the source with it.
            advance(end == std::string::npos ? n : end + 2);
        } else if (std::isdigit(static_cast<unsigned char>(c)) || identifierChar(c)) {
            // Words are taken whole so that a raw string's prefix can be recognised. A number also
            // takes in quotes and dots: 100'000'000 is one token, where otherwise its first '
            // would open a character literal.
            const std::size_t start = i;
            const bool number = std::isdigit(static_cast<unsigned char>(c)) != 0;
            while (i < n && (identifierChar(src[i]) || (number && (src[i] == '\'' || src[i] == '.')))) ++i;
            const std::string word = src.substr(start, i - start);
            // A raw string: R"delimiter( ... )delimiter", after any encoding prefix.
            if (!number && i < n && src[i] == '"' && !word.empty() && word.back() == 'R' &&
                (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR")) {
                // i stands on the quote, and what lies between it and the bracket is the
                // delimiter. For R"js(...)js" the closing mark becomes )js", so plain quotes
                // inside the text do not end it. Other prefixes, such as u8 or L, need nothing
                // here: the word is passed and the next round meets the quote.
                const std::size_t open = src.find('(', i);
                if (open == std::string::npos) break;
                const std::string close = ")" + src.substr(i + 1, open - i - 1) + "\"";
                const std::size_t end = src.find(close, open);
                // Taken before advance() moves line on to the end of the literal.
                const int at = line;
                const std::size_t stop = end == std::string::npos ? n : end;
                out.push_back({at, src.substr(open + 1, stop - open - 1)});
                advance(end == std::string::npos ? n : end + close.size());
            }
        } else if (c == '"' || c == '\'') {
            const int at = line;
            std::string text;
            ++i;
            // Only the same kind of quote closes the literal, so "it's" stays whole. The end of
            // the line stops it too: a stray apostrophe, as in an #error text, cannot swallow the
            // rest of the source.
            while (i < n && src[i] != c && src[i] != '\n') {
                // Copies the backslash here and the character after it below, so an escaped quote
                // does not end the literal and the text stays as written.
                if (src[i] == '\\' && i + 1 < n) text += src[i++];
                text += src[i++];
            }
            ++i;
            out.push_back({at, text});
        } else {
            advance(i + 1);
        }
    }
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// What a literal of the engine may not say, and why.
std::string gameWordIn(const std::string& literal, const std::vector<std::string>& names,
                       const std::vector<std::string>& layers) {
    // Names are looked for anywhere in the literal and in any case, while layers must equal the
    // whole literal: with the layer "Front", "Frontier" passes. The first match decides the
    // answer, names before layers.
    const std::string low = lower(literal);
    // A name must not be empty, since an empty string is found in every literal.
    for (const std::string& name : names)
        if (low.find(lower(name)) != std::string::npos) return "the product's name \"" + name + "\"";
    for (const std::string& layer : layers)
        if (literal == layer) return "the sorting layer \"" + layer + "\"";
    // An empty answer means the literal is free of game words; callers test for just that.
    return {};
}

}  // namespace

TEST(EngineWords, LiteralsAreFoundOutsideCommentsOnly) {
    struct Case {
        const char* what;
        const char* source;
        std::vector<std::string> literals;
    };
    const Case cases[] = {
        {"plain and escaped", "f(\"a\\\"b\", 'c');", {"a\\\"b", "c"}},
        {"comments skipped", "// \"no\"\n/* 'no' \"no\" */ g(\"yes\");", {"yes"}},
        {"digit separators are numbers", "long n = 100'000'000; char q = 'x';", {"x"}},
        {"raw string", "auto s = R\"js(var a = 'in';)js\"; t(\"after\");", {"var a = 'in';", "after"}},
        {"prefixed", "u8\"wide\" L'w'", {"wide", "w"}},
        {"an include is a literal", "#include \"game/words.hpp\"", {"game/words.hpp"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> found;
        for (const Literal& l : literalsOf(c.source)) found.push_back(l.text);
        EXPECT_EQ(found, c.literals) << c.what;
    }
    const auto lines = literalsOf("a\n// \"x\"\n/*\n*/ \"y\"\nR\"(\n)\" \"z\"");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].line, 4);
    EXPECT_EQ(lines[2].line, 6);
}

TEST(EngineWords, AGameWordInALiteralIsCaughtWhateverItsCase) {
    const std::vector<std::string> names{"Fishgame"};
    const std::vector<std::string> layers{"Front"};
    struct Case {
        const char* literal;
        bool caught;
    };
    const Case cases[] = {{"Fishgame crash report", true}, {"fishgame.lock", true}, {"FISHGAME_FONT_DIR", true},
                          {"Front", true},                 {"Frontier", false},   {"Default", false},
                          {"fish", false}};
    for (const Case& c : cases) EXPECT_EQ(!gameWordIn(c.literal, names, layers).empty(), c.caught) << c.literal;
}

TEST(EngineWords, NoLiteralUnderPlatformSpellsAGameWord) {
    namespace fs = std::filesystem;
    const platform::Product& p = platform::product();
    // The display name, file stem and environment prefix are each searched for, as any of them
    // could be written out in a literal.
    const std::vector<std::string> names{std::string(p.displayName), std::string(p.fileStem), std::string(p.envPrefix)};
    // The engine's own default layer is its word; the game's other layers are not.
    std::vector<std::string> layers;
    for (const std::string& layer : scenes::sortingLayers())
        if (layer != platform::SortingLayers::kDefault) layers.push_back(layer);
    // With no layers to look for, that half of the search would pass without checking anything.
    ASSERT_FALSE(layers.empty());

    const fs::path root = fs::path(ZORVEL_SOURCE_DIR) / "platform";
    int files = 0;
    std::vector<std::string> faults;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h")) continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Each literal gives at most one fault, because gameWordIn stops at its first match.
        for (const Literal& l : literalsOf(text.str()))
            if (const std::string why = gameWordIn(l.text, names, layers); !why.empty())
                faults.push_back(fs::relative(entry.path(), root.parent_path()).string() + ":" + std::to_string(l.line) +
                                 ": " + why);
    }
    // A wrong root or an empty tree must fail here instead of passing for want of literals.
    ASSERT_GT(files, 0) << "no sources found under " << root;
    std::sort(faults.begin(), faults.end());
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << "game words in the engine's literals:" << all;
}
