/*
 * Turns a text file of `key = value` lines into checked values and writes changes back without
 * losing the rest of the file. load() splits the file into Line records, tests each declared
 * setting with settingValueFits and repairs the lines that fail; get() then falls back to the
 * default for a key that has no stored value. set() changes memory only, and save() reads the file
 * afresh to replace one line. path_ links the two halves: it stays empty when load() could neither
 * read nor create the file, and save() then has nothing to do.
 */
#include "platform/services/configuration.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/owned_file.hpp"
#include "platform/core/product.hpp"
#include "platform/core/utf8.hpp"
#include "platform/services/browser.hpp"

namespace platform {

namespace {

constexpr std::size_t kLongestId = 200;
constexpr std::uintmax_t kLargestFile = 64 * 1024;

// The '\r' in the set lets a file with Windows line ends parse, since getline leaves that byte at
// the end of the line. A text of blanks alone comes back empty.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The raw text is kept beside the parsed parts because joined() writes only the text; a changed
// value reaches the file only if text is changed too.
struct Line {
    std::string text;
    std::string key;  // "" for comments, blanks and lines without '='
    std::string value;
};

std::vector<Line> parse(const std::string& content) {
    std::vector<Line> lines;
    std::istringstream in(content);
    for (std::string raw; std::getline(in, raw);) {
        Line l;
        l.text = raw;
        const std::string_view t = trim(raw);
        const auto eq = t.find('=');
        if (!t.empty() && t.front() != '#' && eq != std::string_view::npos) {
            l.key = std::string(trim(t.substr(0, eq)));
            l.value = std::string(trim(t.substr(eq + 1)));
        }
        lines.push_back(std::move(l));
    }
    return lines;
}

std::string lineFor(const Setting& s) { return std::string(s.key) + " = " + std::string(s.defaultValue); }

std::string joined(const std::vector<Line>& lines) {
    std::string out;
    // Every line gets its newline here, so a file whose last line had none gains one when it is
    // written back.
    for (const Line& l : lines) out += l.text + "\n";
    return out;
}

// The file's lines; false with the reason when it cannot be read.
bool readLines(const std::string& path, std::vector<Line>& lines, std::string& why) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in || size > kLargestFile) {
        // On failure file_size returns the largest value its type holds, which would pass for a
        // huge file; hence the look at ec before the size is blamed. A file of exactly 65536 bytes
        // is still read.
        why = size > kLargestFile && !ec ? " (too large)" : "";
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    lines = parse(content.str());
    return true;
}

}  // namespace

// The one gate for values, used both for what a file holds and for what set() is given. Lengths
// count bytes, not characters, so a Text of two-byte letters ends at 100 of them.
bool settingValueFits(SettingKind kind, std::string_view value) {
    if (kind == SettingKind::Link) return isWebLink(value);
    if (kind == SettingKind::OptionalLink) return value.empty() || isWebLink(value);
    if (kind == SettingKind::Toggle) return value == "on" || value == "off";
    if (kind == SettingKind::Text) {
        if (value.size() > kLongestId || !isValidUtf8(value)) return false;
        // The cast matters: where char is signed, the bytes of a non-ASCII letter are negative and
        // would be taken for control characters.
        for (char c : value)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
        return true;
    }
    // What is left is Id, which unlike Text may not be empty. The bounds below leave 0x21 to 0x7e,
    // so the blank (0x20) is refused along with everything outside ASCII.
    if (value.empty() || value.size() > kLongestId) return false;
    for (char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return false;
    }
    return true;
}

std::string Configuration::get(const Setting& setting) const {
    if (auto it = values_.find(setting.key); it != values_.end()) return it->second;
    return std::string(setting.defaultValue);
}

bool Configuration::set(const Setting& setting, std::string value) {
    if (!settingValueFits(setting.kind, value)) return false;
    // An existing value is replaced. Nothing reaches the disk until save() is called.
    values_[std::string(setting.key)] = std::move(value);
    return true;
}

Configuration Configuration::load(const std::string& path, std::span<const Setting> settings, Log& log) {
    Configuration c;
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    std::vector<Line> lines;
    bool changed = false;

    if (!exists) {
        // No values are stored on this path, as get() already answers with the defaults. path_ is
        // set only once the file is written, so after a failure save() leaves the disk alone.
        std::string content = "# " + std::string(product().displayName) + " configuration: one `key = value` a line. A damaged value goes back to its default.\n";
        for (const Setting& s : settings) content += "\n# " + std::string(s.about) + "\n" + lineFor(s) + "\n";
        if (!writeOwnedFile(path, content))
            log.error("configuration " + path + " could not be written; the defaults are used");
        else
            c.path_ = path;
        return c;
    }

    if (std::string why; !readLines(path, lines, why)) {
        log.error("configuration " + path + " could not be read" + why + "; the defaults are used");
        return c;
    }
    c.path_ = path;

    for (const Setting& s : settings) {
        // Points into lines, which the push_back calls below may reallocate; it is therefore
        // looked up anew for each setting and not used after an append.
        Line* found = nullptr;
        for (Line& l : lines)
            if (l.key == s.key) {
                found = &l;
                break;
            }
        if (!found) {
            log.info("configuration " + path + ": \"" + std::string(s.key) + "\" was missing; its default is written");
            lines.push_back({"", "", ""});
            lines.push_back({"# " + std::string(s.about), "", ""});
            // The appended line carries its key as well as its text, so a second setting with the
            // same key finds it and adds no duplicate.
            lines.push_back({lineFor(s), std::string(s.key), std::string(s.defaultValue)});
            changed = true;
        } else if (!settingValueFits(s.kind, found->value)) {
            log.error("configuration " + path + ": \"" + std::string(s.key) + "\" is damaged (" +
                      (s.kind == SettingKind::Link || s.kind == SettingKind::OptionalLink ? "not an http or https link"
                       : s.kind == SettingKind::Text                                 ? "not a plain text"
                       : s.kind == SettingKind::Toggle                               ? "not on or off"
                                                                                     : "not a plain id") +
                      "); repaired to its default");
            // Only the text goes to disk. The default is not put into values_ either, since get()
            // supplies it.
            found->text = lineFor(s);
            found->value = std::string(s.defaultValue);
            changed = true;
        } else {
            c.values_[std::string(s.key)] = found->value;
        }
    }
    // One write covers all repairs, and an intact file is not touched. If the write fails the
    // defaults still hold for this run, and the next load meets the same damage again.
    if (changed && !writeOwnedFile(path, joined(lines))) log.error("configuration " + path + " could not be repaired on disk");
    return c;
}

bool Configuration::save(const Setting& setting, Log& log) const {
    if (path_.empty()) return true;
    const std::string value = get(setting);
    const std::string line = std::string(setting.key) + " = " + value;
    // The file is read again instead of being kept from load(), so edits made to it in the
    // meantime survive. If it has been deleted, lines stays empty and a new file is made with this
    // setting alone; the next load adds the others.
    std::vector<Line> lines;
    std::error_code ec;
    if (std::filesystem::exists(path_, ec)) {
        if (std::string why; !readLines(path_, lines, why)) {
            log.error("configuration " + path_ + " could not be read" + why + "; \"" + std::string(setting.key) +
                      "\" is kept for this run only");
            return false;
        }
    }
    bool found = false;
    for (Line& l : lines)
        if (l.key == setting.key) {
            // The first such line is the one a load reads.
            l.text = line;
            found = true;
            break;
        }
    if (!found) {
        // The empty line sets the new entry apart from what stands above it, so an empty file
        // needs none.
        if (!lines.empty()) lines.push_back({"", "", ""});
        lines.push_back({"# " + std::string(setting.about), "", ""});
        lines.push_back({line, std::string(setting.key), value});
    }
    if (std::string why; !writeOwnedFile(path_, joined(lines), &why)) {
        log.error("configuration " + path_ + " could not be written" + (why.empty() ? "" : " (" + why + ")") + "; \"" +
                  std::string(setting.key) + "\" is kept for this run only");
        return false;
    }
    return true;
}

}  // namespace platform
