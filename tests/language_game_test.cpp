// The language texts in the real game: a choice survives a relaunch, and the
// binary reads the same scales under a German locale as under C.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runner.hpp"
#include "tests/temp_dir.hpp"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Runs a script through a ScriptRunner inside the test process and returns its answers in order,
// one parsed JSON value per output line. A line that isn't JSON makes parse throw, which fails the
// calling test.
std::vector<json> run(const std::string& script, const std::string& dataDir) {
    app::SessionConfig c;
    c.echoLog = false;
    c.dataDir = dataDir;
    std::istringstream in(script);
    std::ostringstream out;
    {
        // The inner block destroys the runner before out is read, so whatever it does on teardown
        // is already done.
        app::ScriptRunner runner(c, in, out, true);
        EXPECT_EQ(runner.runHeadless(60), 0) << runner.error();
    }
    std::vector<json> lines;
    std::istringstream ls(out.str());
    for (std::string l; std::getline(ls, l);) lines.push_back(json::parse(l));
    return lines;
}

// Needs an answer that has a "label" key: on a const json, operator[] can't add a missing one.
std::string labelText(const json& inspected) { return inspected["label"].get<std::string>(); }

TEST(LanguageGame, AChosenLanguageSurvivesARelaunch) {
    const testing_game::TempDir temp("zorvel-lang-relaunch");
    auto lines = run(
        "frames 2\ninspect StartTekst\nset text jezik \"ruski\"\nsend Lokalizacija PromeniJezikeSve\nframes 1\n"
        "inspect StartTekst\nrelaunch\nframes 3\ninspect StartTekst\ndump\n",
        (temp.path / "data").string());
    // Three inspects and one dump answer, one line each; the other commands print nothing. An
    // assert, because the indexes below rely on the count.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(labelText(lines[0]), "Play") << "a fresh install shows English";
    EXPECT_EQ(labelText(lines[1]), "Играть");
    EXPECT_EQ(labelText(lines[2]), "Играть") << "after the relaunch";
    EXPECT_EQ(lines[3]["store"]["jezik"], "ruski");
    for (const auto& l : lines[3]["log"]) {
        const std::string line = l.get<std::string>();
        EXPECT_EQ(line.find("Lokalizacija"), std::string::npos) << line;
        EXPECT_EQ(line.find("texts stay"), std::string::npos) << line;
    }
}

// The scale of every German label as the binary reports it under `locale`.
std::string germanScales(const char* locale) {
    // A fresh directory per call, so neither locale's run starts from the other's saved data.
    const testing_game::TempDir temp("zorvel-lang-locale");
    const fs::path dir = temp.path, script = dir / "s.txt";
    // The language is stored before the relaunch, so the inspected scene is one that started with
    // German already chosen.
    std::string s = "frames 1\nset text jezik \"nemacki\"\nrelaunch\nuntil NastaviDugme\nclick NastaviDugme\nwait 0.3\n";
    for (const char* name : {"StartTekst", "UputstvoTekst1", "UputstvoTekst2", "TekstIme7", "TekstCena7"})
        s += std::string("inspect ") + name + "\n";
    FILE* f = std::fopen(script.c_str(), "w");
    std::fputs(s.c_str(), f);
    // Closing flushes the script to disk before the child process opens it.
    std::fclose(f);
    // LC_ALL is set for the child alone; the test's own locale stays as it was.
    const std::string cmd = std::string("LC_ALL=") + locale + " " ZORVEL_BINARY " --headless --script " +
                            script.string() + " --data-dir " + (dir / "data").string() + " 2>/dev/null";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        // Each read is parsed as a whole answer, so an answer must fit in the buffer.
        while (std::fgets(buf, sizeof buf, p)) {
            json j = json::parse(buf);
            out += j["name"].get<std::string>() + " " + j["scale"].dump() + "\n";
        }
        ::pclose(p);
    }
    // Empty when the binary couldn't be started or answered nothing.
    return out;
}

TEST(LanguageGame, ScalesUnderAGermanLocaleMatchTheCLocale) {
    const std::string c = germanScales("C");
    // Two runs that both printed nothing would compare equal.
    ASSERT_FALSE(c.empty());
    std::istringstream lines(c);
    int scaled = 0;
    // At least one scale must differ from 1, or the comparison would prove little: where the
    // decimal sign is a comma, a locale-aware parse of "0.85" stops at the point and gives 0.
    for (std::string l; std::getline(lines, l);)
        if (l.find("[1.0,1.0,1.0]") == std::string::npos && l.find("null") == std::string::npos) ++scaled;
    EXPECT_GT(scaled, 0) << "German shrinks some label below its base scale:\n" << c;
    EXPECT_EQ(germanScales("de_DE.UTF-8"), c);
}

}  // namespace
