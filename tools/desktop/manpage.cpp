// zorvel(6), made from the text `zorvel --help` prints, so the two never drift.
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/help_text.hpp"
#include "tools/desktop/tasks.hpp"

namespace desktop {

namespace {

// Makes one line of plain text literal for roff: "--help" becomes "\-\-help". A dot or an
// apostrophe at the start of a line would be read as a request, so a zero-width "\&" goes before
// it. Only the very first character is checked, so the text must not hold line breaks.
std::string roff(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

// Strips spaces only; tabs stay. Once a non-space is found at the front, the search from the back
// can't fail.
std::string trimmed(std::string_view s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// A line of nothing but spaces counts as indented by its full length, and an empty one by 0, so
// callers test for blank lines separately.
std::size_t indentOf(std::string_view line) {
    const auto a = line.find_first_not_of(' ');
    return a == std::string_view::npos ? line.size() : a;
}

// The heading is cut at the first bracket or colon, then put in capitals: "Keys (in a round):"
// gives "KEYS". The cast to unsigned char is needed because toupper is undefined for negative
// values.
std::string sectionName(std::string_view heading) {
    std::string name(heading.substr(0, heading.find_first_of("(:")));
    name = trimmed(name);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// "  term    what it does" lines, with deeper-indented lines going on with the
// last description: one .TP entry each.
void writeTable(std::ostream& out, const std::vector<std::string>& lines) {
    std::string term, desc;
    // Writes the entry gathered so far and clears it. It does nothing before the first term.
    auto flush = [&] {
        if (term.empty()) return;
        out << ".TP\n.B " << roff(term) << '\n' << roff(desc) << '\n';
        term.clear();
        desc.clear();
    };
    for (const std::string& line : lines) {
        if (trimmed(line).empty()) continue;
        if (indentOf(line) <= 2) {
            flush();
            const std::string body = line.substr(indentOf(line));
            // Two spaces end the term, so single spaces may stand inside it: "--host NAME    where
            // to look" splits into "--host NAME" and "where to look". Without a gap the whole line
            // is the term and the description comes from the deeper lines below.
            const auto gap = body.find("  ");
            term = trimmed(body.substr(0, gap));
            desc = gap == std::string::npos ? "" : trimmed(body.substr(gap));
        } else {
            desc += (desc.empty() ? "" : " ") + trimmed(line);
        }
    }
    // No further term follows the last entry to push it out.
    flush();
}

// Each run of non-blank lines is one paragraph. The .PP waits for the first line of text, so
// several blank lines in a row give no empty paragraphs.
void writeParagraphs(std::ostream& out, const std::vector<std::string>& lines) {
    bool open = false;
    for (const std::string& line : lines) {
        if (trimmed(line).empty()) {
            open = false;
            continue;
        }
        if (!open) out << ".PP\n";
        open = true;
        out << roff(trimmed(line)) << '\n';
    }
}

}  // namespace

int writeManPage(const std::string& path, const std::string& version) {
    std::vector<std::string> lines;
    std::istringstream help(app::kHelpText);
    for (std::string line; std::getline(help, line);) lines.push_back(line);

    // The help text: a description, "usage:" lines, "name:" tables, closing notes.
    std::vector<std::string> description, usage, notes;
    std::vector<std::pair<std::string, std::vector<std::string>>> tables;
    // The section the last line belonged to. The order of the tests below matters: "usage:" comes
    // first, and an unindented line ending in a colon opens a table from any section, notes
    // included.
    enum { Description, Usage, Table, Notes } part = Description;
    for (const std::string& line : lines) {
        const std::string t = trimmed(line);
        if (t.rfind("usage:", 0) == 0) {
            part = Usage;
            usage.push_back(trimmed(t.substr(6)));
        } else if (part == Usage && indentOf(line) > 0 && !t.empty()) {
            // Another form of the command; deeper lines go on with a form's aside.
            if (t.rfind("zorvel", 0) == 0) usage.push_back(t);
        } else if (indentOf(line) == 0 && !t.empty() && t.back() == ':') {
            part = Table;
            // The table is added before its rows, so back() is valid whenever the section is
            // Table.
            tables.push_back({sectionName(t), {}});
        } else if (part == Table && (t.empty() || indentOf(line) > 0)) {
            if (!t.empty()) tables.back().second.push_back(line);
            else if (!tables.back().second.empty()) tables.back().second.push_back(line);
        } else if (part == Description) {
            description.push_back(line);
        } else if (!t.empty() || part == Notes) {
            // After the usage or a table, the first unindented line without a closing colon starts
            // the notes. Blank lines are kept from then on, as they part the paragraphs.
            part = Notes;
            notes.push_back(line);
        }
    }

    std::ofstream out(path);
    out << ".TH ZORVEL 6 \"\" \"zorvel " << roff(version) << "\" \"Games\"\n"
        << ".SH NAME\nzorvel \\- a one\\-touch arcade game: a fish between two walls\n"
        << ".SH SYNOPSIS\n";
    for (const std::string& u : usage) {
        // "zorvel simulate [OPTION]...   seeded rounds ..." keeps only the command.
        const auto gap = u.find("   ");
        // Without .br, roff would run the forms of the command together on one line.
        out << ".br\n.B " << roff(trimmed(u.substr(0, gap))) << '\n';
    }
    out << ".SH DESCRIPTION\n";
    writeParagraphs(out, description);
    for (const auto& [name, rows] : tables) {
        out << ".SH " << roff(name) << '\n';
        writeTable(out, rows);
    }
    if (!notes.empty()) {
        out << ".SH NOTES\n";
        writeParagraphs(out, notes);
    }
    // This part is ready-made roff, with font changes such as \fI, so it must not go through
    // roff().
    out << ".SH FILES\n"
        << ".TP\n.I $XDG_CONFIG_HOME/zorvel/zorvel.conf\n"
        << "The configuration (default \\fI~/.config/zorvel/\\fP).\n"
        << ".TP\n.I $XDG_DATA_HOME/zorvel/\n"
        << "The saved state (settings.db) and the log (default \\fI~/.local/share/zorvel/\\fP).\n"
        << ".TP\n.I $XDG_CACHE_HOME/zorvel/\n"
        << "Pictures made for sharing (default \\fI~/.cache/zorvel/\\fP).\n"
        << ".SH ENVIRONMENT\n"
        << ".TP\n.B ZORVEL_ASSET_DIR\n"
        << "Reads the language texts from this folder instead of the installed ones.\n";
    // Checked once at the end: a failed open or write leaves the stream failed until here.
    if (!out.flush()) {
        std::cerr << "desktop: cannot write " << path << '\n';
        return 1;
    }
    return 0;
}

}  // namespace desktop
