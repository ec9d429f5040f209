// The host activity's protocol: its wire names, the desktop host's table for
// it, and the engine kept free of its words.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop_host_protocol.hpp"
#include "foundation/host_protocol.hpp"

namespace {

namespace host = zorvel::host;
using platform::HostMethod;

// Pins the host protocol from three sides: the exact names in its two tables, the rule for a valid
// method name, and the desktop table that app::addDesktopHostMethods fills. The two helpers
// flatten kMethods and kCallbacks into plain strings in table order, and the tests compare or
// search with those lists. The last test reads the sources under platform/ as text and looks for
// the same names there, so a name added to either table is covered by that scan without further
// work.
std::vector<std::string> methodNames() {
    std::vector<std::string> out;
    for (HostMethod m : host::kMethods) out.emplace_back(m.name());
    return out;
}

std::vector<std::string> callbackNames() {
    std::vector<std::string> out;
    for (auto c : host::kCallbacks) out.emplace_back(c.name);
    return out;
}

// The phone's host and the recordings know the protocol by these names.
TEST(HostProtocol, WireNamesAreTheActivitysOwn) {
    // Comparing vectors also checks order and count, so moving, adding or dropping a table entry
    // fails here just as a misspelling does.
    EXPECT_EQ(methodNames(), (std::vector<std::string>{"PokrenutKorvo", "PrikaziReklame", "SkloniChartboost",
                                                       "PustiVideoReklame", "lajkovao", "twitowao", "SherujNaFace",
                                                       "SherujNaVK", "lajkovaoVK"}));
    EXPECT_EQ(callbackNames(),
              (std::vector<std::string>{"ChartboostPrikazan", "ChartboostSklonjen", "PrikazanaInterstitialReklama",
                                        "OdgledaoVideoReklame", "UgasiZvukZaVideoReklame", "UpaliZvukZaVideoReklame",
                                        "SherovaoNaVK", "PodesiAdMobTestDevice"}));
}

TEST(HostProtocol, AMethodNameIsWhatAJavaMethodCanBeCalled) {
    struct Case {
        std::string name;
        bool valid;
    };
    // The length limit is tested on both sides: 128 letters pass and 129 fail. The name with a
    // zero byte is built with an explicit length of 5, since otherwise the string would end at
    // "nul" and the zero would never reach the check.
    const std::vector<Case> cases = {
        {"PrikaziReklame", true},   {"a", true},          {std::string(128, 'm'), true},
        {"", false},                {"Prikazi Reklame", false}, {std::string(129, 'm'), false},
        {"Prikaži", false},         {"tab\t", false},     {std::string("nul\0x", 5), false},
        {"del\x7f", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HostMethod::valid(c.name), c.valid) << c.name;
}

// Every method the game calls does something on the desktop, and answers only
// with callbacks the gate lets through to the bridge.
TEST(HostProtocol, TheDesktopTableCoversEveryMethodAndAnswersOnlyWithCallbacks) {
    platform::DesktopHostConfig config;
    app::addDesktopHostMethods(config);
    // Sets leave order out of the comparison, so only a missing or an extra name fails.
    std::set<std::string> tableMethods;
    for (auto& [name, what] : config.methods) tableMethods.insert(name);
    const auto methods = methodNames();
    EXPECT_EQ(tableMethods, std::set<std::string>(methods.begin(), methods.end()));

    const auto callbacks = callbackNames();
    for (auto& [name, what] : config.methods)
        for (auto* answers : {&what.shown, &what.watched, &what.closed, &what.opened})
            for (const platform::DesktopHostAnswer& a : *answers)
                EXPECT_NE(std::find(callbacks.begin(), callbacks.end(), a.callback), callbacks.end())
                    << name << " answers with " << a.callback;
}

// The engine carries host methods and callbacks without knowing a single one:
// none of their names is quoted anywhere under platform/.
TEST(HostProtocol, NoMethodOrCallbackNameIsQuotedUnderPlatform) {
    const std::filesystem::path root = std::filesystem::path(ZORVEL_SOURCE_DIR) / "platform";
    ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
    std::vector<std::string> quoted;
    // The quotes are part of the search text, so a bare word in an identifier does not count as a
    // hit.
    for (const auto& n : methodNames()) quoted.push_back('"' + n + '"');
    for (const auto& n : callbackNames()) quoted.push_back('"' + n + '"');

    // Hits are collected and reported together, so one run lists each place to change.
    std::vector<std::string> found;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            for (const std::string& q : quoted)
                if (line.find(q) != std::string::npos)
                    found.push_back(std::filesystem::relative(entry.path(), root).string() + ":" +
                                    std::to_string(number) + ": " + q);
    }
    // With no file read, the list of hits would be empty too and the check below would pass
    // without having tested anything.
    EXPECT_GT(files, 0) << "read nothing under " << root;
    std::ostringstream list;
    for (const auto& f : found) list << "\n  platform/" << f;
    EXPECT_TRUE(found.empty()) << "host words under platform/:" << list.str();
}

}  // namespace
