#pragma once
// The app's host activity: called by method name with one text argument.
// Its callbacks come back as messages to a named object (see the runner's
// `send` command and the window's host stand-in).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class HostActivity {
public:
    virtual ~HostActivity() = default;
    virtual void call(std::string_view method, std::string_view argument) = 0;
};

// Records every call; the desktop build and the tests have no activity behind it.
class RecordingHost : public HostActivity {
public:
    void call(std::string_view method, std::string_view argument) override {
        calls_.emplace_back(std::string(method), std::string(argument));
    }
    std::vector<std::pair<std::string, std::string>> take() { return std::exchange(calls_, {}); }
    const std::vector<std::pair<std::string, std::string>>& calls() const { return calls_; }

private:
    std::vector<std::pair<std::string, std::string>> calls_;
};

}  // namespace platform
