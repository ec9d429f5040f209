// The runner's `host` command and the `--host` option.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/options.hpp"
#include "app/runner.hpp"

namespace {

using nlohmann::json;

TEST(HostScript, CallbacksGoThroughTheGateAndBadOnesAreRefused) {
    app::SessionConfig c;
    c.echoLog = false;
    c.host.kind = app::HostKind::Test;
    std::istringstream in(
        "frames 2\n"
        "host ShowBanner \"x\"\n"          // a method of the bridge's object that the host may not call
        "host OdgledaoVideoReklame 100\n"  // not text
        "host OdgledaoVideoReklame\n"      // no argument
        "dump\n");
    std::ostringstream out;
    app::ScriptRunner runner(c, in, out, true);
    // A refused callback does not fail the run: the exit code stays 0, and the refusals are found
    // only in the dumped log.
    ASSERT_EQ(runner.runHeadless(60), 0) << runner.error();
    const json d = json::parse(out.str());
    int refused = 0;
    // Counts the log lines that contain the word, one for each of the three host commands in the
    // script.
    for (auto& line : d["log"]) refused += line.get<std::string>().find("refused") != std::string::npos;
    EXPECT_EQ(refused, 3) << d["log"].dump();
}

TEST(HostScript, MalformedHostLinesAreRefusedBeforeTheRun) {
    // A missing method name, text after the argument and a quote that never closes. These are
    // faults in the script itself, so the exit code is 2, unlike a well-formed callback that the
    // gate turns down.
    for (const char* bad : {"host\n", "host A \"x\" extra\n", "host A \"unclosed\n"}) {
        app::SessionConfig c;
        c.echoLog = false;
        std::istringstream in(bad);
        std::ostringstream out;
        app::ScriptRunner runner(c, in, out, true);
        EXPECT_EQ(runner.runHeadless(60), 2) << bad;
    }
}

TEST(HostScript, HostOptionTakesOnlyTheThreeKinds) {
    std::string error;
    for (const char* kind : {"desktop", "test", "none"}) {
        const char* argv[] = {"zorvel", "--host", kind};
        auto o = app::parseOptions(3, const_cast<char**>(argv), error);
        ASSERT_TRUE(o) << kind;
        EXPECT_EQ(o->host, kind);
    }
    // Another value gives an empty result, and the error text has to list the accepted kinds.
    const char* argv[] = {"zorvel", "--host", "android"};
    EXPECT_FALSE(app::parseOptions(3, const_cast<char**>(argv), error));
    EXPECT_NE(error.find("desktop, test or none"), std::string::npos);
}

}  // namespace
