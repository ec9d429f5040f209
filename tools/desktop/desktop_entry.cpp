// The desktop entry and the AppStream metainfo, from templates in
// assets/desktop/, with the tagline in every language the assets have.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "localisation/text_asset.hpp"
#include "localisation/text_slots.hpp"
#include "tools/desktop/language_codes.hpp"
#include "tools/desktop/tasks.hpp"

namespace desktop {

namespace {

// The tutorial's "Touch a wall to score. Dodge the spikes!": what the game is, in one line.
constexpr int kTaglineSlot = 6;

// The tag is a view of a literal in kLanguageCodes and so stays valid for the whole run. The text
// is an owned copy, because the asset it is read from ends with each turn of the loop in
// taglines().
struct Tagline {
    std::string_view tag;
    std::string text;
};

// Empty only when the file can't be opened; an empty file gives an empty string. Binary mode keeps
// the bytes as they are, line breaks included.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One line, single spaces: the tagline breaks over two lines on screen.
std::string oneLine(std::string_view text) {
    // A blank is added only after a non-blank, which drops leading blanks and folds runs, so at
    // most one trailing space is left to remove: " Touch a\n wall " becomes "Touch a wall".
    std::string out;
    for (char c : text) {
        const bool blank = c == '\n' || c == '\r' || c == '\t' || c == ' ';
        if (blank) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// One tagline per language, in the order of kLanguageCodes. A language whose file can't be read or
// parsed, or whose entry is absent or blank, is left out without failing the build.
std::vector<Tagline> taglines(const std::string& assetDir) {
    std::vector<Tagline> out;
    const int entry = zorvel::slots::kMainTable[kTaglineSlot];
    for (const LanguageCode& lc : kLanguageCodes) {
        const auto xml = readFile(assetDir + "/Lokalizacija/" + std::string(lc.word));
        if (!xml) continue;
        const auto asset = zorvel::TextAsset::parse(*xml);
        const zorvel::TextEntry* e = asset ? asset->entry(entry) : nullptr;
        if (e && !oneLine(e->text).empty()) out.push_back({lc.tag, oneLine(e->text)});
    }
    return out;
}

// Works in one pass over the input, so the ampersands it adds are not escaped again: "a < b & c"
// becomes "a &lt; b &amp; c".
std::string xmlEscaped(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// A backslash starts an escape in desktop entry values, so it is doubled. Line breaks need no care
// here, since oneLine() has already removed them.
std::string desktopEscaped(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

// The search goes on behind the inserted text, so a replacement that holds the marker itself is
// not expanded again. The marker must not be empty: it would match at every position without end.
void replaceAll(std::string& text, std::string_view marker, const std::string& with) {
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + with.size()))
        text.replace(at, marker.size(), with);
}

int fill(const std::string& templ, const std::string& out, const std::string& appId, const std::string& version,
         std::string_view marker, const std::string& lines) {
    auto text = readFile(templ);
    if (!text) {
        std::cerr << "desktop: cannot read " << templ << '\n';
        return 1;
    }
    replaceAll(*text, "@APP_ID@", appId);
    replaceAll(*text, "@VERSION@", version);
    // The marker includes its line break and every generated line brings its own, so with no
    // taglines the whole marker line vanishes instead of leaving a blank one.
    replaceAll(*text, marker, lines);
    std::ofstream o(out, std::ios::binary);
    o << *text;
    // A failed open also ends up here, since the stream stays failed through the write.
    if (!o.flush()) {
        std::cerr << "desktop: cannot write " << out << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int writeDesktopEntry(const std::string& templ, const std::string& assetDir, const std::string& out,
                      const std::string& appId, const std::string& version) {
    std::string lines;
    for (const Tagline& t : taglines(assetDir)) {
        // English becomes the plain key, which desktops fall back on for locales without their own
        // line; French becomes "Comment[fr]=...".
        if (t.tag == "en") lines += "Comment=" + desktopEscaped(t.text) + "\n";
        else lines += "Comment[" + std::string(t.tag) + "]=" + desktopEscaped(t.text) + "\n";
    }
    return fill(templ, out, appId, version, "@COMMENTS@\n", lines);
}

int writeMetainfo(const std::string& templ, const std::string& assetDir, const std::string& out,
                  const std::string& appId, const std::string& version) {
    std::string lines;
    for (const Tagline& t : taglines(assetDir)) {
        lines += "  <summary";
        // The summary without xml:lang is the untranslated one, so English carries no attribute.
        if (t.tag != "en") lines += " xml:lang=\"" + std::string(t.tag) + "\"";
        lines += ">" + xmlEscaped(t.text) + "</summary>\n";
    }
    return fill(templ, out, appId, version, "@SUMMARIES@\n", lines);
}

}  // namespace desktop
