// Includes keep to the layers that the README's "Engine layers" lines give:
// every file includes only its own folder and the layers below it, folders of
// one layer stay apart, and the engine includes no game folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Layers = std::map<std::string, int>;  // folder -> layer, lowest 0

// "platform: core < text physics < engine" -> {core: 0, text: 1, physics: 1, engine: 2}.
std::optional<Layers> parseLayers(const std::string& text, const std::string& name) {
    // Reads the text line by line and takes the first line that starts, after spaces, with the
    // name and a colon. Folders with no "<" between them get the same number, which is how a
    // shared layer is written.
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const auto start = line.find_first_not_of(' ');
        // The colon is part of the comparison, so asking for "game" does not match a line that
        // starts with "games:".
        if (start == std::string::npos || line.compare(start, name.size() + 1, name + ":") != 0) continue;
        Layers layers;
        int layer = 0;
        std::istringstream words(line.substr(start + name.size() + 1));
        std::string w;
        // Words are split at white space, so each "<" must stand alone: "core<text" would be read
        // as one folder name. A folder listed twice keeps its first layer, because emplace does
        // not overwrite.
        while (words >> w) {
            if (w == "<")
                ++layer;
            else
                layers.emplace(w, layer);
        }
        // A label with no folder after it counts as not found, and the search goes on to later
        // lines.
        if (!layers.empty()) return layers;
    }
    return std::nullopt;
}

// One file held in memory, so that layerBreaks() runs the same way on invented files and on those
// read from disk.
struct Source {
    std::string path;  // from the project root: "platform/core/object.cpp"
    std::string text;
};

// What one run of layerBreaks() checks against. The tests fill it by position, so the order of the
// fields matters.
struct Rules {
    std::string root;  // "platform/" for the engine, "" for the game folders
    Layers layers;
    bool everyFolderRanked = false;    // a folder under root missing from layers is a break
    std::set<std::string> forbidden;   // top folders no file under root may include
    std::set<std::string> mayRunUp;    // included files let through for now
};

// The folder under root of a path, or empty when it lies elsewhere or has none.
std::string folderOf(const std::string& path, const std::string& root) {
    // With root "platform/", "platform/core/object.cpp" gives "core" and "platform/a.cpp" gives
    // nothing, as no slash follows the root. An empty root matches every path, so "round/fish.cpp"
    // gives "round".
    if (path.compare(0, root.size(), root) != 0) return {};
    const auto slash = path.find('/', root.size());
    return slash == std::string::npos ? std::string() : path.substr(root.size(), slash - root.size());
}

// Returns one message for each break, in the order of the files and their lines, and an empty list
// when the layers hold. It touches no disk and looks only at the include text, so a target need
// not exist.
std::vector<std::string> layerBreaks(const Rules& rules, const std::vector<Source>& files) {
    // Anchored at the start of the line, so an include after "//" is not matched. Spaces around
    // the "#" are allowed, and quotes and angle brackets are treated alike.
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::vector<std::string> out;
    // An empty result means the folder has no rank, which must stay distinct from layer 0, the
    // lowest.
    auto layerOf = [&](const std::string& folder) -> std::optional<int> {
        auto it = rules.layers.find(folder);
        return it == rules.layers.end() ? std::nullopt : std::optional<int>(it->second);
    };
    for (const Source& f : files) {
        const std::string from = folderOf(f.path, rules.root);
        // Files outside the root, or directly in it, belong to no folder and are not checked.
        if (from.empty()) continue;
        const auto fromLayer = layerOf(from);
        if (!fromLayer) {
            // An unranked folder gives one break for the file itself. Its includes are then
            // skipped, as there is no layer to compare them with.
            if (rules.everyFolderRanked) out.push_back(f.path + ": " + rules.root + from + " is in no layer");
            continue;
        }
        std::istringstream in(f.text);
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1];
            const std::string named = f.path + " includes " + target;
            // Without a slash, find() gives npos and the whole target is taken, so top equals
            // target. The next test uses this to tell a plain header such as <vector> from a
            // folder.
            const std::string top = target.substr(0, target.find('/'));
            // This has to come before folderOf(): under the root "platform/" a target like
            // "round/fish.hpp" yields an empty folder and would pass as none of our concern.
            if (top != target && rules.forbidden.count(top)) {
                out.push_back(named + ": " + top + "/ is a game folder");
                continue;
            }
            const std::string to = folderOf(target, rules.root);
            // Passes targets outside the root, targets in the file's own folder, and the
            // exceptions in mayRunUp, which must match the include text exactly.
            if (to.empty() || to == from || rules.mayRunUp.count(target)) continue;
            const auto toLayer = layerOf(to);
            if (!toLayer) {
                // For the game rules the root is empty, so "platform/engine/engine.hpp" gives the
                // folder "platform". That has no rank there, and with everyFolderRanked off it is
                // let through.
                if (rules.everyFolderRanked) out.push_back(named + ": " + rules.root + to + " is in no layer");
            } else if (*toLayer == *fromLayer) {
                out.push_back(named + ": " + from + " and " + to + " share a layer");
            } else if (*toLayer > *fromLayer) {
                out.push_back(named + ": " + to + " is above " + from);
            }
        }
    }
    return out;
}

// A file that cannot be opened gives an empty string, not an error, so callers have to notice
// missing content themselves.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// ZORVEL_SOURCE_DIR has to be defined when this is compiled. Every path in the checks is taken
// relative to it.
const fs::path kRoot = ZORVEL_SOURCE_DIR;

std::vector<Source> sourcesUnder(const std::vector<std::string>& folders) {
    std::vector<Source> out;
    for (const std::string& folder : folders) {
        // The directory iterator would throw on a folder that is not there. Such a folder is
        // skipped instead, which is why the tests check how many files came back.
        if (!fs::is_directory(kRoot / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kRoot / folder)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h")) continue;
            // generic_string() writes forward slashes on every platform, and folderOf() and the
            // rules compare against those.
            out.push_back({fs::relative(e.path(), kRoot).generic_string(), readFile(e.path())});
        }
    }
    return out;
}

// Reports a missing section or line as a test failure and returns no layers. ADD_FAILURE is used
// because the ASSERT macros return without a value and so do not fit a function that returns one.
Layers readmeLayers(const std::string& name) {
    const std::string readme = readFile(kRoot / "README.md");
    const auto section = readme.find("## Engine layers");
    if (section == std::string::npos) {
        ADD_FAILURE() << "README.md has no \"Engine layers\" section";
        return {};
    }
    // The search starts at the heading, so a line with the same label earlier in the README is not
    // taken by mistake.
    auto layers = parseLayers(readme.substr(section), name);
    if (!layers) ADD_FAILURE() << "README.md's \"Engine layers\" section has no \"" << name << ":\" line";
    return layers.value_or(Layers{});
}

// Joins the folders ranked in the README with those found in the project root. "platform" has to
// stay out of the directory walk: as a forbidden folder it would turn every include of one
// platform file by another into a break.
std::set<std::string> gameFolders() {
    std::set<std::string> out;
    for (const auto& [folder, layer] : readmeLayers("game")) out.insert(folder);
    // Folders that hold game code beside those ranked.
    for (const auto& e : fs::directory_iterator(kRoot))
        if (e.is_directory() && e.path().filename() != "platform" && e.path().filename().string()[0] != '.')
            out.insert(e.path().filename().string());
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "  " + l + "\n";
    return s;
}

// Runs layerBreaks() on invented one-line files, so the rules themselves are tested whatever the
// real tree holds.
TEST(IncludeLayers, ABreakIsNamedByFileAndInclude) {
    const auto layers = parseLayers("  platform: core < physics render < engine", "platform");
    ASSERT_TRUE(layers);
    EXPECT_EQ(*layers, (Layers{{"core", 0}, {"physics", 1}, {"render", 1}, {"engine", 2}}));
    // The flag says that every platform folder must be ranked. The game rules below leave it off
    // and let exactly one header run up.
    Rules platform{"platform/", *layers, true, {"round", "pilot"}, {}};
    Rules game{"", {{"foundation", 0}, {"round", 1}, {"menus", 2}}, false, {}, {"menus/dijalog.hpp"}};

    // Holds its rules by reference, so both Rules objects must outlive the table.
    struct Case {
        const Rules& rules;
        std::string file;
        std::string line;
        std::string broken;  // what the break names; empty: none
    };
    const std::vector<Case> cases = {
        {platform, "platform/render/camera.cpp", "#include \"platform/core/object.hpp\"", ""},
        {platform, "platform/render/camera.cpp", "#include \"platform/render/camera.hpp\"", ""},
        {platform, "platform/engine/engine.cpp", "#include <platform/physics/physics.hpp>", ""},
        {platform, "platform/core/a.cpp", "// #include \"platform/engine/engine.hpp\"", ""},
        {platform, "platform/core/object.cpp", "#include \"platform/render/renderer.hpp\"",
         "includes platform/render/renderer.hpp: render is above core"},
        {platform, "platform/core/object.cpp", "  #  include \"platform/engine/engine.hpp\"",
         "includes platform/engine/engine.hpp: engine is above core"},
        {platform, "platform/physics/world.cpp", "#include \"platform/render/renderer.hpp\"",
         "includes platform/render/renderer.hpp: physics and render share a layer"},
        {platform, "platform/core/object.cpp", "#include \"round/fish.hpp\"", "includes round/fish.hpp: round/ is a game folder"},
        {platform, "platform/core/object.cpp", "#include \"pilot/pilot.hpp\"", "includes pilot/pilot.hpp: pilot/ is a game folder"},
        {platform, "platform/extra/a.cpp", "#include \"platform/core/object.hpp\"", ": platform/extra is in no layer"},
        {platform, "platform/core/a.cpp", "#include \"platform/extra/b.hpp\"", "includes platform/extra/b.hpp: platform/extra is in no layer"},
        {game, "round/fish.cpp", "#include \"platform/engine/engine.hpp\"", ""},
        {game, "round/fish.cpp", "#include \"foundation/names.hpp\"", ""},
        {game, "round/fish.cpp", "#include \"pilot/pilot.hpp\"", ""},
        {game, "round/shop.hpp", "#include \"menus/dijalog.hpp\"", ""},
        {game, "round/shop.hpp", "#include \"menus/other.hpp\"", "includes menus/other.hpp: menus is above round"},
        {game, "foundation/names.hpp", "#include \"round/fish.hpp\"", "includes round/fish.hpp: round is above foundation"},
    };
    for (const Case& c : cases) {
        // The include stands on the second line, so each case also shows that the scan goes past
        // the first.
        const auto found = layerBreaks(c.rules, {{c.file, "#pragma once\n" + c.line + "\n"}});
        if (c.broken.empty()) {
            EXPECT_TRUE(found.empty()) << c.file << " / " << c.line << ":\n" << joined(found);
        } else {
            // Must be an ASSERT, since found[0] is read next and an empty list has no first
            // element.
            ASSERT_EQ(found.size(), 1u) << c.file << " / " << c.line << ":\n" << joined(found);
            // A break about the file itself goes on with ":" straight after the path, as in
            // "platform/extra/a.cpp: platform/extra is in no layer". The others need a space
            // before "includes".
            EXPECT_EQ(found[0], c.file + (c.broken[0] == ':' ? "" : " ") + c.broken);
        }
    }
}

TEST(IncludeLayers, NoPlatformFileIncludesUpALayerOrAGameFolder) {
    // The exception list is empty, so no platform header is let through. If the README line is
    // missing, the layers are empty and every platform folder is reported too.
    const Rules rules{"platform/", readmeLayers("platform"), true, gameFolders(), {}};
    const auto files = sourcesUnder({"platform"});
    // Without this lower bound a wrong root would find no files, and no files means no breaks.
    ASSERT_GT(files.size(), 100u);
    const auto found = layerBreaks(rules, files);
    EXPECT_TRUE(found.empty()) << "includes that run back up:\n" << joined(found);
}

TEST(IncludeLayers, GameFoldersIncludeOnlyTheLayersBelowThem) {
    const Layers layers = readmeLayers("game");
    std::vector<std::string> folders;
    // The folders to read come from the README line itself, so each file checked has a rank.
    // Folders that hold code but are not ranked are not visited here.
    for (const auto& [folder, layer] : layers) folders.push_back(folder);
    const Rules rules{"", layers, false, {}, {}};
    const auto files = sourcesUnder(folders);
    // Also stops the test when the README gave no layers, since then no folder is read.
    ASSERT_GT(files.size(), 100u);
    const auto found = layerBreaks(rules, files);
    EXPECT_TRUE(found.empty()) << "includes that run back up:\n" << joined(found);
}

}  // namespace
