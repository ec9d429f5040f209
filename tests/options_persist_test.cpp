// The accessibility options turned on the page are written into the
// configuration file (its own line only: the player's notes and other lines
// stay) and read back by the next launch.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/accessibility.hpp"
#include "foundation/configuration.hpp"
#include "platform/core/log.hpp"
#include "tests/dialog_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using namespace zorvel;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class OptionsPersist : public testing_game::DialogTest {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "zorvel-options-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        file = dir / config::fileName;
        relaunch();
    }
    void TearDown() override {
        session.reset();
        fs::remove_all(dir);
    }
    // A new game on the same configuration folder (the settings store in memory).
    void relaunch() {
        session.reset();
        app::SessionConfig c;
        c.seed = 1;
        c.echoLog = false;
        c.configDir = dir.string();
        session = std::make_unique<app::GameSession>(c);
        frames(2);
    }
    // The options page, opened from the settings dialog.
    void openPage() {
        open(0);
        wait(0.5);
        open(6);
        wait(0.5);
        click("OpcijeDugme");
        wait(0.5);
    }
    void turn(const char* row) {
        openPage();
        click(row);
        wait(0.5);
    }
    bool on(const platform::Setting& s) { return engine().app().configuration().isOn(s); }
    bool ticked(const char* row) {
        openPage();
        return engine().find(row)->child("Kvacica")->activeSelf();
    }

    fs::path dir, file;
};

TEST_F(OptionsPersist, ATurnedOptionIsWrittenToItsOwnLineAndTheNextLaunchReadsItBack) {
    ASSERT_TRUE(fs::exists(file)) << "a first launch writes the defaults";
    std::ofstream(file, std::ios::app) << "\n# my own note\nsomeoneElsesKey = kept\n";
    const std::string before = readAll(file);

    turn("VeciTekstDugme");
    turn("SmanjenoKretanjeDugme");
    EXPECT_TRUE(on(config::largerText));
    EXPECT_EQ(engine().screen().textScale(), access::kLargerText) << "in force at once";
    // Only the two lines changed: every comment, every other line as it was.
    const std::string expected =
        replaced(replaced(before, "larger_text = off", "larger_text = on"), "reduced_motion = off", "reduced_motion = on");
    ASSERT_NE(expected, before);
    EXPECT_EQ(readAll(file), expected);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));

    relaunch();
    EXPECT_TRUE(on(config::largerText));
    EXPECT_TRUE(on(config::reducedMotion));
    EXPECT_FALSE(on(config::colourSafe));
    EXPECT_EQ(engine().screen().textScale(), access::kLargerText) << "the launch puts it in force";
    EXPECT_TRUE(ticked("VeciTekstDugme"));
    EXPECT_EQ(readAll(file), expected) << "a launch that reads sound values writes nothing";

    turn("VeciTekstDugme");
    turn("BezbedneBojeDugme");
    relaunch();
    EXPECT_FALSE(on(config::largerText));
    EXPECT_TRUE(on(config::colourSafe));
    EXPECT_TRUE(on(config::reducedMotion));
    EXPECT_EQ(engine().screen().textScale(), 1.0f);
    EXPECT_NE(readAll(file).find("# my own note\nsomeoneElsesKey = kept\n"), std::string::npos);
}

// A file that lost the option's line gets it back with its comment; a link
// planted at the file's name is replaced, its target left alone.
TEST(OptionsSave, AMissingLineIsAddedAndALinkIsReplacedNotFollowed) {
    std::string tmpl = (fs::temp_directory_path() / "zorvel-options-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl, file = dir / config::fileName, target = dir / "elsewhere";
    platform::Log log;
    log.setEcho(false);
    platform::Configuration c = platform::Configuration::load(file.string(), config::all, log);

    std::ofstream(file) << "# only a note\n";
    ASSERT_TRUE(c.set(config::largerText, "on"));
    EXPECT_TRUE(c.save(config::largerText, log));
    EXPECT_EQ(readAll(file), "# only a note\n\n# " + std::string(config::largerText.about) + "\nlarger_text = on\n");

    std::ofstream(target) << "someone's file\n";
    fs::remove(file);
    fs::create_symlink(target, file);
    EXPECT_TRUE(c.save(config::largerText, log));
    EXPECT_EQ(readAll(target), "someone's file\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_NE(readAll(file).find("larger_text = on"), std::string::npos);

    // An unreadable file is left as it is; the value stays for the run.
    fs::remove(file);
    fs::create_directories(file);
    EXPECT_FALSE(c.save(config::largerText, log));
    EXPECT_TRUE(c.isOn(config::largerText));
    EXPECT_TRUE(fs::is_directory(file));
    fs::remove_all(dir);
}

}  // namespace
