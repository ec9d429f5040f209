// Where an installed game finds its files, and where its configuration lives.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/configuration_home.hpp"
#include "app/install_layout.hpp"
#include "tests/xvfb_session.hpp"
#include "tests/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder and an environment without ZORVEL_ASSET_DIR, so a value set
// in the developer's shell cannot decide the result.
class InstallLayout : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string before unsetenv(), because the pointer from getenv()
        // need not stay valid once the environment changes.
        if (const char* env = std::getenv("ZORVEL_ASSET_DIR")) savedAssetDir_ = env;
        unsetenv("ZORVEL_ASSET_DIR");
    }
    void TearDown() override {
        // An empty optional means the variable was not set at all, which is restored differently
        // from one set to an empty text.
        if (savedAssetDir_) setenv("ZORVEL_ASSET_DIR", savedAssetDir_->c_str(), 1);
        else unsetenv("ZORVEL_ASSET_DIR");
    }
    // A missing file reads as an empty string, so a test that must tell it from an empty file has
    // to check for existence as well.
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Must be declared before root_, which is initialized from its path.
    testing_game::TempDir temp_{"zorvel-install"};
    fs::path root_ = temp_.path;
    std::optional<std::string> savedAssetDir_;
};

// Only the binary's folder is handed over, so the asset folder can be found only relative to it.
// That is what lets a prefix be moved.
TEST_F(InstallLayout, AnInstalledPrefixReadsItsOwnTextsAndModuleWhereverItWasMoved) {
    const fs::path prefix = root_ / "moved" / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "zorvel" / "Lokalizacija");
    std::string looked;
    const auto found = app::findAssetFolder((prefix / "bin").string(), looked);
    ASSERT_TRUE(found);
    EXPECT_EQ(fs::path(*found), prefix / "share" / "zorvel");

    // Neither module is put in place and lib/zorvel is not even created, so the result is a list
    // of places in order, not of files found. The folder beside the binary comes first.
    const auto modules = app::deviceModuleFolders((prefix / "bin").string());
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_EQ(fs::path(modules[0]), prefix / "bin") << "a build tree keeps the module beside the binary";
    EXPECT_EQ(fs::path(modules[1]), prefix / "lib" / "zorvel");
}

TEST_F(InstallLayout, TheAssetVariableWinsAndAFolderWithoutTextsIsNamedInTheError) {
    const fs::path prefix = root_ / "prefix";
    // This prefix would be accepted without the variable, so a fallback to it would show up as a
    // found folder below.
    fs::create_directories(prefix / "share" / "zorvel" / "Lokalizacija");
    const fs::path empty = root_ / "no-texts-here";
    fs::create_directories(empty);
    setenv("ZORVEL_ASSET_DIR", empty.c_str(), 1);
    std::string looked;
    EXPECT_FALSE(app::findAssetFolder((prefix / "bin").string(), looked))
        << "the variable is the player's choice: no silent fallback to another folder";
    // On failure the second argument carries the text that tells the player where the search went,
    // so it must hold the folder from the variable.
    EXPECT_NE(looked.find(empty.string()), std::string::npos) << looked;
}

// Each row of the table sets up the two places, asks for the path once, then checks the path, the
// old file and the log.
TEST_F(InstallLayout, TheConfigurationMovesOnceFromTheDataFolderAndNothingInItIsLost) {
    struct Case {
        const char* what;
        bool oldFile, newFile, sameFolder;
        const char* readFrom;   // "new", "old" or "" (no file)
        const char* oldAfter;   // the old file's content afterwards, "" when gone
        const char* logWord;    // a word the log line must hold, "" for none
    };
    const Case cases[] = {
        {"only the old file: moved", true, false, false, "new", "", "moved"},
        {"both: the new one is read, the old one left alone", true, true, false, "new", "old=1\n", "older copy"},
        {"neither: the new place, nothing logged", false, false, false, "new", "", ""},
        {"--data-dir: everything stays in the data folder", true, false, true, "old", "old=1\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the temporary folder itself, so no file from the row before can decide this one.
        // create_directories() below makes it again.
        fs::remove_all(root_);
        // The configuration folder is created only for rows with a new file. In the "moved" row it
        // does not exist yet when configurationPath() is called.
        const fs::path data = root_ / "data", config = c.sameFolder ? data : root_ / "config";
        fs::create_directories(data);
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the call under test.
        if (c.oldFile) std::ofstream(data / "zorvel.conf") << "old=1\n";
        if (c.newFile) {
            fs::create_directories(config);
            std::ofstream(config / "zorvel.conf") << "new=1\n";
        }
        platform::Log log;
        log.setEcho(false);
        const std::string path = app::configurationPath(config.string(), data.string(), "zorvel.conf", log);
        const fs::path expected = std::string(c.readFrom) == "old" ? data / "zorvel.conf" : config / "zorvel.conf";
        EXPECT_EQ(fs::path(path), expected);
        // Only this combination moves a file. The path check above would also hold if the file had
        // been lost on the way, so its content is compared here.
        if (c.oldFile && !c.newFile && !c.sameFolder) {
            EXPECT_EQ(read(config / "zorvel.conf"), "old=1\n") << "the moved file keeps every line";
        }
        // A file that is gone counts as "", the same mark the table uses. In the row with both
        // files this shows that the old copy was not touched.
        EXPECT_EQ(fs::exists(data / "zorvel.conf") ? read(data / "zorvel.conf") : "", c.oldAfter);
        std::string lines;
        for (const auto& l : log.takeRecent()) lines += l + "\n";
        // An empty word asks for more than a missing word: the log must then hold no line at all.
        if (*c.logWord) {
            EXPECT_NE(lines.find(c.logWord), std::string::npos) << lines;
        } else {
            EXPECT_EQ(lines, "");
        }
    }
}

TEST_F(InstallLayout, AConfigurationFolderThatCannotBeMadeKeepsReadingTheOldFile) {
    const fs::path data = root_ / "data";
    fs::create_directories(data);
    std::ofstream(data / "zorvel.conf") << "old=1\n";
    // A plain file in the place of a parent folder makes creating the folder fail for any user.
    // Removed permissions would not stop root.
    std::ofstream(root_ / "blocker") << "a file where a folder should be";
    platform::Log log;
    log.setEcho(false);
    const std::string path = app::configurationPath((root_ / "blocker" / "zorvel").string(), data.string(), "zorvel.conf", log);
    // The returned path must be one that can still be read, so the settings are not lost when the
    // move is impossible.
    EXPECT_EQ(fs::path(path), data / "zorvel.conf");
    EXPECT_EQ(read(data / "zorvel.conf"), "old=1\n");
}

using namespace testing_window;

// Starts the real game in a virtual X display, since the window properties can only be read from a
// running window.
class WindowIdentity : public XvfbSession {
public:
    WindowIdentity() : XvfbSession("1280x1024x24", true) {}
};

// The desktop matches a window to its entry and icon by its class.
TEST_F(WindowIdentity, TheWindowCarriesTheApplicationIdAndTheGamesIcon) {
    // A machine without the tool skips the test instead of failing it.
    if (!fs::exists("/usr/bin/xprop")) GTEST_SKIP() << "needs xprop (x11-utils)";
    Game game = startGame("until NastaviDugme\nwait 30\nquit\n", {"--host", "none"});
    ASSERT_TRUE(game.started());
    const std::string w = gameWindow();
    ASSERT_FALSE(w.empty()) << game.errors();
    const fs::path out = dir() / "xprop.out";
    // xprop writes to a file, which is read only after the process has ended with code 0 within
    // the 20 seconds, so the text is complete.
    ASSERT_EQ(finishProcess(spawnProcess({"/usr/bin/xprop", "-id", w, "WM_CLASS", "_NET_WM_ICON"}, display(), out.string()), 20s), 0);
    std::ifstream f(out);
    const std::string props((std::istreambuf_iterator<char>(f)), {});
    // WM_CLASS holds two strings, the instance name and the class name. Both have to be the
    // application id.
    EXPECT_NE(props.find("WM_CLASS(STRING) = \"com.zorvel.Zorvel\", \"com.zorvel.Zorvel\""), std::string::npos) << props;
    // xprop prints the icon's size first: 128 x 128, then its pixels.
    EXPECT_NE(props.find("_NET_WM_ICON(CARDINAL) = \tIcon (128 x 128)"), std::string::npos) << props.substr(0, 300);
}

}  // namespace
