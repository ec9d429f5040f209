#pragma once
// Runs a script through the runner in this process, headless at 60 fps, and
// hands back its exit code, its error and its output, one json per line.

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.hpp"

namespace zorvel::testing {

struct ScriptRun {
    int code = 0;
    std::vector<nlohmann::json> lines;
    std::string error;
};

inline ScriptRun runScript(app::SessionConfig c, const std::string& script) {
    c.echoLog = false;
    std::istringstream in(script);
    std::ostringstream out;
    ScriptRun r;
    {
        // The runner is gone before its output is read: nothing it writes on the way out is missed.
        app::ScriptRunner runner(c, in, out, true);
        r.code = runner.runHeadless(60);
        r.error = runner.error();
    }
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) r.lines.push_back(nlohmann::json::parse(l));
    return r;
}

}  // namespace zorvel::testing
