// The app's services: which links may open, the configuration file's
// defaults and repairs, the cache folder, and quitting from a behaviour.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner.hpp"
#include "app/session.hpp"
#include "foundation/configuration.hpp"
#include "platform/core/log.hpp"
#include "platform/services/app_services.hpp"
#include "tests/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Configuration;

using testing_game::TempDir;

// A file that cannot be opened gives an empty string, not an error.
std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int errorLines(const platform::Log& log) {
    int n = 0;
    // Searching backward from position 0 can match only at the start of the line, so an ERROR
    // further in is not counted; the comparison adds 0 or 1.
    for (auto& l : log.recent()) n += l.rfind("ERROR: ", 0) == 0;
    return n;
}

TEST(AppServices, OnlyHttpAndHttpsLinksWithAHostAreWebLinks) {
    // The accepted rows show that the scheme may be in capitals and that a port, query and
    // fragment may follow. The refused ones cover other schemes, an empty host, a user name before
    // the host, a host starting with a dash, and blanks, line breaks, quotes or bytes outside
    // ASCII anywhere in the link.
    const std::pair<const char*, bool> cases[] = {
        {"https://zorvel.example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a?b=c#d", true},
        {"https://example.org:8443/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@evil.example/", false},
        {"https://exa mple.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"https://example.org/$(id)", true},  // harmless: it never reaches a shell
        {"https://example.org/\"quoted\"", false},
        {"https://-flag.example/", false},
        {"https://example.org/\xc3\xa9", false},
        {"ftp://example.org", false},
        {"", false},
    };
    for (auto& [url, web] : cases) EXPECT_EQ(platform::isWebLink(url), web) << url;
    // Every character here is allowed, so only the length of 3020 can be the reason for the
    // refusal.
    EXPECT_FALSE(platform::isWebLink("https://example.org/" + std::string(3000, 'a'))) << "overlong";
}

TEST(AppServices, OpenLinkPassesWebLinksToTheBrowserAndRefusesTheRest) {
    // Stands in for the real browser, so no page opens during the test and each link handed over
    // can be compared.
    struct SpyBrowser : platform::Browser {
        std::vector<std::string> opened;
        bool open(const std::string& url, platform::Log&) override {
            opened.push_back(url);
            return true;
        }
    } browser;
    platform::Log log;
    log.setEcho(false);
    platform::AppServices app(log);
    app.setBrowser(&browser);
    EXPECT_TRUE(app.openLink("https://example.org/a"));
    EXPECT_FALSE(app.openLink("file:///etc/passwd"));
    // Has no scheme at all, and must be refused before the browser sees it.
    EXPECT_FALSE(app.openLink("xdg-open; rm -rf ~"));
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://example.org/a"});
    EXPECT_EQ(app.takeLinks(), std::vector<std::string>{"https://example.org/a"}) << "refused links are not recorded as opened";
    // One error line for each of the two refused links; the accepted one adds none.
    EXPECT_EQ(errorLines(log), 2);
    for (auto& l : log.recent()) EXPECT_EQ(l.find("passwd"), std::string::npos) << "a refused link is not echoed: " << l;
}

// A desktop without xdg-open: the browser says so, and nobody then claims the page opened.
TEST(AppServices, ALinkTheBrowserCouldNotOpenIsNotReportedAsOpened) {
    // Logs its reason and returns false, the answer that must keep the link from being recorded
    // further up.
    struct NoBrowser : platform::Browser {
        bool open(const std::string&, platform::Log& log) override {
            log.info("link not opened: xdg-open is not installed");
            return false;
        }
    } browser;
    platform::Log log;
    log.setEcho(false);
    platform::AppServices app(log);
    app.setBrowser(&browser);
    app::HostSettings settings;
    settings.kind = app::HostKind::Desktop;
    app::HostServices services(settings, "", log, app);
    // The methods are named by their protocol strings and called with the argument the game
    // passes, so the whole path from host call to browser is exercised.
    services.host().call(platform::HostMethod{"lajkovao"}, "aaaa");
    services.host().call(platform::HostMethod{"SherujNaVK"}, "aaaa");
    std::vector<platform::HostCallback> callbacks;
    platform::MemoryStore store;
    platform::Engine engine(platform::EngineServices{&store, &log, nullptr, &services.host()});
    platform::InputFrame in;
    // One frame gives the host its chance to deliver callbacks; without it the empty list checked
    // below would prove nothing.
    services.host().frame(engine, in, callbacks);
    std::string all;
    for (auto& l : log.recent()) all += l + "\n";
    EXPECT_EQ(all.find("opened http"), std::string::npos) << all;
    EXPECT_NE(all.find("link not opened: xdg-open is not installed"), std::string::npos) << all;
    EXPECT_NE(all.find("the page for \"lajkovao\" was not opened\n"), std::string::npos) << all;
    EXPECT_TRUE(app.takeLinks().empty()) << "not recorded as opened";
    EXPECT_TRUE(callbacks.empty()) << "no VK share is reported for a page that never opened";
}

TEST(AppServices, FirstRunWritesEveryDefaultAndALaterRunReadsEditedValues) {
    TempDir dir("zorvel-app-services");
    const fs::path file = dir.path / zorvel::config::fileName;
    platform::Log log;
    log.setEcho(false);
    Configuration first = Configuration::load(file.string(), zorvel::config::all, log);
    ASSERT_TRUE(fs::exists(file));
    const std::string written = readAll(file);
    // Going through the whole table covers a newly added setting by itself, including whether its
    // default passes the check for its own kind.
    for (auto& setting : zorvel::config::all) {
        EXPECT_NE(written.find(std::string(setting.key) + " = " + std::string(setting.defaultValue)), std::string::npos) << setting.key;
        EXPECT_EQ(first.get(setting), setting.defaultValue);
        EXPECT_TRUE(platform::settingValueFits(setting.kind, setting.defaultValue)) << "the default itself fits: " << setting.key;
    }
    EXPECT_TRUE(log.recent().empty()) << "a first run is quiet";

    std::string edited = written;
    const std::string from = std::string(zorvel::config::privacyPolicyLink.key) + " = " +
                             std::string(zorvel::config::privacyPolicyLink.defaultValue);
    // The replacement has blanks at both ends and none around the equals sign, so the reader must
    // trim the line and accept either spacing.
    edited.replace(edited.find(from), from.size(), "  privacyPolicyLink=https://mine.example.net/p  ");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next load reads it.
    std::ofstream(file) << edited;
    Configuration second = Configuration::load(file.string(), zorvel::config::all, log);
    EXPECT_EQ(second.get(zorvel::config::privacyPolicyLink), "https://mine.example.net/p");
    // Even the oddly spaced line stays byte for byte: loading rewrites a file only when something
    // needs repair.
    EXPECT_EQ(readAll(file), edited) << "a sound file is left as it is";
    EXPECT_TRUE(log.recent().empty());
}

TEST(AppServices, DamagedOrMissingValuesAreRepairedSaidOnceAndWrittenBack) {
    TempDir dir("zorvel-app-services");
    const fs::path file = dir.path / zorvel::config::fileName;
    // Four values are damaged: a link with a wrong scheme, an id with blanks, bytes that are not
    // valid text, and a toggle set to yes. The note, the good id and the unknown key are there to
    // be preserved, and developerPageLink is left out to be filled in.
    std::ofstream(file) << "# my notes\n"
                           "storePageLink = javascript:alert(1)\n"
                           "bannerAdUnitId = has blanks in it\n"
                           "leaderboardId = board-7\n"
                           "someoneElsesKey = kept\n"
                           "privacyPolicyLink = \xff\xfe\n"
                           "reduced_motion = yes\n";
    platform::Log log;
    log.setEcho(false);
    Configuration c = Configuration::load(file.string(), zorvel::config::all, log);
    EXPECT_EQ(c.get(zorvel::config::storePageLink), zorvel::config::storePageLink.defaultValue);
    EXPECT_EQ(c.get(zorvel::config::bannerAdUnitId), zorvel::config::bannerAdUnitId.defaultValue);
    EXPECT_EQ(c.get(zorvel::config::privacyPolicyLink), zorvel::config::privacyPolicyLink.defaultValue);
    EXPECT_EQ(c.get(zorvel::config::leaderboardId), "board-7");
    EXPECT_EQ(c.get(zorvel::config::developerPageLink), zorvel::config::developerPageLink.defaultValue) << "missing";
    EXPECT_FALSE(c.isOn(zorvel::config::reducedMotion)) << "a toggle is on or off, nothing else";
    // The missing developerPageLink gets its default without an error line, so only the four
    // damaged values count.
    EXPECT_EQ(errorLines(log), 4) << "one line per damaged value";
    // A value that does not fit its kind is refused with false; the same rule applies to setting
    // as to loading.
    EXPECT_FALSE(c.set(zorvel::config::reducedMotion, "yes"));
    EXPECT_TRUE(c.set(zorvel::config::reducedMotion, "on"));
    EXPECT_TRUE(c.isOn(zorvel::config::reducedMotion));

    // The repair works on the existing text: notes, unknown keys and good values survive, while
    // the damaged link is gone and the missing key is added.
    const std::string repaired = readAll(file);
    EXPECT_NE(repaired.find("# my notes"), std::string::npos);
    EXPECT_NE(repaired.find("someoneElsesKey = kept"), std::string::npos);
    EXPECT_NE(repaired.find("leaderboardId = board-7"), std::string::npos);
    EXPECT_EQ(repaired.find("javascript"), std::string::npos);
    EXPECT_NE(repaired.find("developerPageLink = "), std::string::npos);

    // A separate log keeps the four earlier errors out of this check, so any line in it would come
    // from the second load.
    platform::Log again;
    again.setEcho(false);
    Configuration::load(file.string(), zorvel::config::all, again);
    EXPECT_TRUE(again.recent().empty()) << "said once: the next start is quiet";
}

TEST(AppServices, AnUnreadableConfigurationLeavesTheDefaultsAndNeverThrows) {
    TempDir dir("zorvel-app-services");
    const fs::path file = dir.path / zorvel::config::fileName;
    // A folder of that name exists but cannot be read as a file, which makes the failure
    // independent of user permissions.
    fs::create_directories(file);  // a folder where the file should be
    platform::Log log;
    log.setEcho(false);
    // Declared outside the macro so that the result assigned inside it can still be inspected
    // afterwards.
    Configuration c;
    EXPECT_NO_THROW(c = Configuration::load(file.string(), zorvel::config::all, log));
    EXPECT_EQ(c.get(zorvel::config::storePageLink), zorvel::config::storePageLink.defaultValue);
    EXPECT_EQ(errorLines(log), 1);
}

TEST(AppServices, TheSessionKeepsItsCacheAndConfigurationInTheDataFolder) {
    TempDir dir("zorvel-app-services");
    app::SessionConfig c;
    c.echoLog = false;
    // Pointing the session at the temporary folder keeps the test away from a player's real data;
    // building the session is enough to create both the configuration file and the cache folder.
    c.dataDir = dir.path.string();
    app::GameSession session(c);
    EXPECT_TRUE(fs::exists(dir.path / zorvel::config::fileName));
    const std::string cache = session.engine().app().cacheFolder();
    EXPECT_EQ(fs::path(cache), dir.path / "cache");
    EXPECT_TRUE(fs::is_directory(cache));
    EXPECT_EQ(session.engine().app().configuration().get(zorvel::config::leaderboardId),
              zorvel::config::leaderboardId.defaultValue);
}

TEST(AppServices, SharesAreRecordedAndHandedToTheShareSheet) {
    struct SpySheet : platform::ShareSheet {
        std::vector<std::string> got;
        platform::ShareOutcome share(const std::string& subject, const std::string& text, const std::string& image,
                                     platform::Log&) override {
            got.push_back(subject + "|" + text + "|" + image);
            return platform::ShareOutcome::TextCopied;
        }
    } sheet;
    platform::Log log;
    log.setEcho(false);
    platform::AppServices app(log);
    // Made before a sheet is set, so it reaches no sheet but is still recorded: the sheet sees one
    // share, while takeShares() returns two.
    app.share("Zorvel", "play it", "/cache/zorvel.png");
    app.setShareSheet(&sheet);
    app.share("Zorvel", "again", "/cache/zorvel.png");
    EXPECT_EQ(sheet.got, std::vector<std::string>{"Zorvel|again|/cache/zorvel.png"});
    auto shares = app.takeShares();
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].text, "play it");
}

class QuitsSoon : public platform::Script<QuitsSoon> {
public:
    static constexpr const char* kClass = "QuitsSoon";
    void update() override {
        // Testing for equality asks once, at the tenth update, even if further updates follow.
        if (++frames_ == 10) app().quit();
    }

private:
    int frames_ = 0;
};

TEST(AppServices, AQuitFromTheGameEndsAHeadlessScript) {
    app::SessionConfig c;
    c.echoLog = false;
    // The quit falls between the two dumps: 3 frames are too few to reach the tenth update, and
    // the next 100 pass it, so the second dump must not run.
    std::istringstream in("frames 3\ndump\nframes 100\ndump\n");
    std::ostringstream out;
    app::ScriptRunner runner(c, in, out, true);
    auto& quitter = runner.session().engine().create("Quitter");
    quitter.add<QuitsSoon>();
    // Keeps the object alive through a scene load during the run; otherwise it could vanish before
    // its tenth update and the quit would never come.
    runner.session().engine().keepAcrossLoads(quitter);
    EXPECT_EQ(runner.runHeadless(60), 0);
    const std::string printed = out.str();
    // A dump prints one line, so one line break means the script stopped before the second; the
    // exit code of 0 shows that a quit counts as a normal end.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << "the first dump only: " << printed;
    EXPECT_TRUE(runner.session().engine().app().quitAsked());
}

}  // namespace
